// Animated WebP through libwebp (WebPAnimEncoder in its mux library, WebPAnimDecoder in its
// demux library): the desktop links Debian's, the Android package builds its own from
// libwebp's source tree (android/app/jni/LibWebP.cmake). GIFs are GifPicture's.
#include "platform/AnimatedPicture.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <string>

#include "platform/GifPicture.h"
#include "platform/Log.h"

namespace platform {

// Holds at most one of the two encoders: the constructor fills `gif` for a GIF and `anim` for
// WebP. Both stay null after a bad size or a failed WebP start, and ok() is how Add and Finish
// learn that there is nothing to encode with. libwebp's encoder is a C object, so it is deleted by
// hand.
struct AnimatedPicture::Encoder {
    WebPAnimEncoder* anim = nullptr;
    std::unique_ptr<GifPicture> gif;
    ~Encoder() {
        if (anim) WebPAnimEncoderDelete(anim);
    }
    bool ok() const { return anim || (gif && gif->ok()); }
};

bool AnimatedPicture::CanMake(Format format) { return format == Format::WebP || GifPicture::CanMake(); }

// A failure here is logged and leaves encoder_ without a usable encoder; Add and Finish then
// refuse without logging again. A rate of 0 or less becomes 10 frames per second, which also keeps
// StartOf from dividing by zero.
AnimatedPicture::AnimatedPicture(Format format, int width, int height, int framesPerSecond, float quality)
    : encoder_(std::make_unique<Encoder>()),
      format_(format),
      width_(width),
      height_(height),
      framesPerSecond_(framesPerSecond > 0 ? framesPerSecond : 10),
      quality_(quality) {
    if (width <= 0 || height <= 0) {
        Log::Warning("AnimatedPicture: no picture of " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    if (format == Format::Gif) {
        encoder_->gif = std::make_unique<GifPicture>(width, height, framesPerSecond_, quality);
        return;
    }
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        Log::Warning("AnimatedPicture: this libwebp does not take our options");
        return;
    }
    options.anim_params.loop_count = 0;
    // Only lossy frames: a time-lapse of a painted hand shrinks far more that way.
    options.allow_mixed = 0;
    options.kmax = 2 * framesPerSecond_;  // a key frame at least every 2 s
    encoder_->anim = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_->anim)
        Log::Warning("AnimatedPicture: no encoder for " + std::to_string(width) + "x" + std::to_string(height));
}

AnimatedPicture::~AnimatedPicture() = default;

// Adding half the divisor before the whole division rounds to the nearest ms. At 30 frames per
// second, frames 1, 2 and 3 start at 33, 67 and 100 ms, where summing a truncated 33 ms would give
// 99 and drift further. The product is taken in 64 bits because frame * 1000 overflows an int past
// about 2.1 million frames.
int AnimatedPicture::StartOf(int frame) const {
    return static_cast<int>((static_cast<long long>(frame) * 1000 + framesPerSecond_ / 2) / framesPerSecond_);
}

// The frame's time comes from frames_ alone, which grows only once the encoder has taken the
// frame. A refused frame therefore leaves no gap: the next good one takes its place in time.
bool AnimatedPicture::Add(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (!encoder_->ok() || finished_) return false;
    // Multiplied as size_t, since width * height * 4 can overflow an int. The byte count must
    // match because the WebP import reads width * 4 bytes per row straight from the buffer.
    if (width != width_ || height != height_ || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Warning("AnimatedPicture: a frame of " + std::to_string(width) + "x" + std::to_string(height) +
                     " for a picture of " + std::to_string(width_) + "x" + std::to_string(height_) + "; left out");
        return false;
    }
    if (encoder_->gif) {
        encoder_->gif->Add(rgba, frames_);
        if (!encoder_->gif->ok()) return false;
    } else {
        WebPConfig config;
        WebPPicture picture;
        if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return false;
        config.quality = quality_;
        config.method = 2;  // quick: a few hundred frames are encoded while the player waits
        picture.width = width;
        picture.height = height;
        picture.use_argb = 1;
        bool ok = WebPPictureImportRGBA(&picture, rgba.data(), width * 4) &&
                  WebPAnimEncoderAdd(encoder_->anim, &picture, StartOf(frames_), &config);
        if (!ok)
            Log::Warning(std::string("AnimatedPicture: frame not encoded: ") + WebPAnimEncoderGetError(encoder_->anim));
        // Freed whether or not the frame was taken, since the import allocates the picture's own
        // pixels.
        WebPPictureFree(&picture);
        if (!ok) return false;
    }
    ++frames_;
    // last_ starts empty, so the first frame counts as changed. Frames A, A, B give a frameCount
    // of 3 and a changedFrameCount of 2.
    if (rgba != last_) {
        ++changedFrames_;
        last_ = rgba;
    }
    return true;
}

std::vector<std::uint8_t> AnimatedPicture::Finish() {
    if (!encoder_->ok() || finished_) return {};
    // Set before the steps that can fail, so there is a single attempt: a second call gives empty
    // bytes, and Add refuses from here on.
    finished_ = true;
    if (encoder_->gif) return encoder_->gif->Finish(frames_);
    // The last frame lasts one frame too: the end marks its end.
    if (!WebPAnimEncoderAdd(encoder_->anim, nullptr, StartOf(frames_), nullptr)) {
        Log::Warning(std::string("AnimatedPicture: cannot end the picture: ") + WebPAnimEncoderGetError(encoder_->anim));
        return {};
    }
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_->anim, &data)) {
        Log::Warning(std::string("AnimatedPicture: cannot assemble the picture: ") +
                     WebPAnimEncoderGetError(encoder_->anim));
        return {};
    }
    // Copied out because the assembled bytes belong to libwebp's allocation, which WebPDataClear
    // releases.
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
}

namespace {

// Opens a WebP for reading and closes it on each way out of the caller. A null `decoder` is the
// only sign of failure. libwebp reads from `file` without copying it, so the vector must outlive
// this object, as it does in both functions below.
struct Decoder {
    WebPAnimDecoder* decoder = nullptr;
    WebPAnimInfo info{};
    explicit Decoder(const std::vector<std::uint8_t>& file) {
        WebPAnimDecoderOptions options;
        if (!WebPAnimDecoderOptionsInit(&options)) return;
        options.color_mode = MODE_RGBA;
        const WebPData data{file.data(), file.size()};
        decoder = WebPAnimDecoderNew(&data, &options);
        if (decoder && !WebPAnimDecoderGetInfo(decoder, &info)) {
            WebPAnimDecoderDelete(decoder);
            decoder = nullptr;
        }
    }
    ~Decoder() {
        if (decoder) WebPAnimDecoderDelete(decoder);
    }
};

}  // namespace

std::optional<AnimatedPicture::Info> AnimatedPicture::Inspect(const std::vector<std::uint8_t>& file) {
    if (GifPicture::Is(file)) return GifPicture::Inspect(file);
    Decoder d(file);
    if (!d.decoder) return std::nullopt;
    Info info;
    info.width = static_cast<int>(d.info.canvas_width);
    info.height = static_cast<int>(d.info.canvas_height);
    info.loops = static_cast<int>(d.info.loop_count);
    while (WebPAnimDecoderHasMoreFrames(d.decoder)) {
        std::uint8_t* rgba = nullptr;
        int timestamp = 0;
        // One frame that fails makes the whole file count as damaged. The timestamp is the frame's
        // end, so the last one read is the total duration.
        if (!WebPAnimDecoderGetNext(d.decoder, &rgba, &timestamp)) return std::nullopt;
        ++info.frames;
        info.durationMs = timestamp;
    }
    return info;
}

std::vector<std::vector<std::uint8_t>> AnimatedPicture::DecodeFrames(const std::vector<std::uint8_t>& file) {
    if (GifPicture::Is(file)) return GifPicture::DecodeFrames(file);
    std::vector<std::vector<std::uint8_t>> frames;
    Decoder d(file);
    if (!d.decoder) return frames;
    const std::size_t size = static_cast<std::size_t>(d.info.canvas_width) * d.info.canvas_height * 4;
    while (WebPAnimDecoderHasMoreFrames(d.decoder)) {
        std::uint8_t* rgba = nullptr;
        int timestamp = 0;
        // Unlike Inspect, this keeps what came before a damaged frame: if the third one fails, two
        // are returned.
        if (!WebPAnimDecoderGetNext(d.decoder, &rgba, &timestamp)) break;
        frames.emplace_back(rgba, rgba + size);
    }
    return frames;
}

}  // namespace platform
