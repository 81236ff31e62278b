// Animated pictures on Android: the package has no libwebp and no giflib yet (the NDK has
// neither; SDL_image's source tree carries a libwebp in external/libwebp, which the
// package's native build does not build), so no animated picture is made there. CanMake says
// so, and the game offers no time-lapse save or share on a phone. A picture made anyway fails
// as the desktop's does when its library refuses it: one log line, no frames taken, an empty
// file. Reading one back is for tests and tools only.
#include "platform/AnimatedPicture.h"

#include "platform/Log.h"

namespace platform {

struct AnimatedPicture::Encoder {};

bool AnimatedPicture::CanMake(Format) { return false; }

AnimatedPicture::AnimatedPicture(Format format, int width, int height, int framesPerSecond, float quality)
    : format_(format), width_(width), height_(height), framesPerSecond_(framesPerSecond), quality_(quality) {
    Log::Warning("AnimatedPicture: this Android package has no animated picture encoder; no animated picture is made");
}

AnimatedPicture::~AnimatedPicture() = default;

int AnimatedPicture::StartOf(int frame) const { return framesPerSecond_ > 0 ? frame * 1000 / framesPerSecond_ : 0; }

bool AnimatedPicture::Add(const std::vector<std::uint8_t>&, int, int) { return false; }

std::vector<std::uint8_t> AnimatedPicture::Finish() {
    finished_ = true;
    return {};
}

std::optional<AnimatedPicture::Info> AnimatedPicture::Inspect(const std::vector<std::uint8_t>&) { return std::nullopt; }

std::vector<std::vector<std::uint8_t>> AnimatedPicture::DecodeFrames(const std::vector<std::uint8_t>&) { return {}; }

}  // namespace platform
