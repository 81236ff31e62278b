#pragma once
// An animated picture (animated WebP, through libwebp's WebPAnimEncoder): frames of one size
// at a fixed rate, encoded one by one as they come, so that no more than one frame is held
// in memory at a time besides the encoder's own. The desktop's is
// platform/desktop/AnimatedPicture.cpp; the Android package has no libwebp yet, and its
// platform/android/AnimatedPicture.cpp refuses every picture (logged), as a failed encoder would.
//
// Rules:
// - Frames are RGBA, row 0 at the top, exactly width x height; any other is refused (logged).
// - Add and Finish may run on any one thread at a time (the picture is the caller's; the
//   game feeds it on its worker, in order).
// - Failures are logged and give false or empty bytes, never a crash.
// - Inspect and DecodeFrames read any animated WebP with libwebp's own decoder (tests and
//   the frame-dump tool look at what was written).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class AnimatedPicture {
public:
    AnimatedPicture(int width, int height, int framesPerSecond, float quality);
    ~AnimatedPicture();
    AnimatedPicture(const AnimatedPicture&) = delete;
    AnimatedPicture& operator=(const AnimatedPicture&) = delete;

    // The next frame; false (logged) when it is not of the picture's size or cannot be encoded.
    bool Add(const std::vector<std::uint8_t>& rgba, int width, int height);
    int frameCount() const { return frames_; }
    // Frames that differ from the one before: the file holds these (an unchanged frame only
    // makes the one before it last longer).
    int changedFrameCount() const { return changedFrames_; }
    // The whole file; empty (logged) when nothing could be assembled. The picture takes no
    // more frames afterwards.
    std::vector<std::uint8_t> Finish();

    struct Info {
        int width = 0;
        int height = 0;
        int frames = 0;
        int durationMs = 0;  // the last frame's end
        int loops = 0;       // 0: for ever
    };
    static std::optional<Info> Inspect(const std::vector<std::uint8_t>& file);
    // Every frame, composed as a viewer shows it (RGBA, row 0 at the top).
    static std::vector<std::vector<std::uint8_t>> DecodeFrames(const std::vector<std::uint8_t>& file);

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    // Where frame `frame` starts, in ms: to the nearest ms of its exact time, so that a
    // long picture does not run short.
    int StartOf(int frame) const;
    int width_, height_, framesPerSecond_;
    float quality_;
    int frames_ = 0;
    int changedFrames_ = 0;
    std::vector<std::uint8_t> last_;
    bool finished_ = false;
};

}  // namespace platform
