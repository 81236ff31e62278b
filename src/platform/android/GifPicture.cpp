// GIFs on Android: none. The NDK has no giflib, and the package does not need one: a GIF only
// stands in for the animated WebP where that cannot be made or shared, and the package makes
// the WebP (with the libwebp it builds) and shares it (through the file provider, as
// "image/webp"). CanMake says so, so the time-lapse is always saved as WebP here; a GIF asked for anyway takes no frame and gives no bytes, with
// one log line, as a desktop GIF does when giflib refuses it.
#include "platform/GifPicture.h"

#include "platform/Log.h"

namespace platform {

struct GifPicture::Writer {};

bool GifPicture::CanMake() { return false; }

GifPicture::GifPicture(int, int, int, float) {
    Log::Warning("AnimatedPicture: this Android package makes no GIF (it has no giflib); no GIF is made");
}

GifPicture::~GifPicture() = default;

bool GifPicture::ok() const { return false; }

void GifPicture::Add(const std::vector<std::uint8_t>&, int) {}

std::vector<std::uint8_t> GifPicture::Finish(int) { return {}; }

std::optional<AnimatedPicture::Info> GifPicture::Inspect(const std::vector<std::uint8_t>&) {
    Log::Warning("AnimatedPicture: this Android package reads no GIF (it has no giflib)");
    return std::nullopt;
}

std::vector<std::vector<std::uint8_t>> GifPicture::DecodeFrames(const std::vector<std::uint8_t>& file) {
    Inspect(file);
    return {};
}

}  // namespace platform
