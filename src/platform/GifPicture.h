#pragma once
// The GIF half of AnimatedPicture: written frame by frame as they come, and read back whole.
// Exactly one implementation is compiled into a build: the desktop's
// (platform/desktop/GifPicture.cpp, through giflib) or Android's
// (platform/android/GifPicture.cpp), which makes and reads no GIF: the NDK has no giflib, and
// a phone shares the WebP, which is what a GIF would only stand in for. That is how the
// Android library carries no giflib.
//
// Rules:
// - Frames are RGBA, row 0 at the top, of the size the writer was made for (AnimatedPicture
//   checks them before they come here).
// - A frame the same as the one before only makes that one last longer; each frame holds only
//   the rectangle that changed, with a palette of its own (fewer colours at a lower quality).
// - Failures are logged once; the writer then takes nothing more and Finish gives no bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/AnimatedPicture.h"

namespace platform {

class GifPicture {
public:
    // Whether this build writes GIFs.
    static bool CanMake();
    // Whether `file` starts as a GIF does.
    static bool Is(const std::vector<std::uint8_t>& file) {
        return file.size() >= 6 && std::memcmp(file.data(), "GIF8", 4) == 0;
    }

    GifPicture(int width, int height, int framesPerSecond, float quality);
    ~GifPicture();
    GifPicture(const GifPicture&) = delete;
    GifPicture& operator=(const GifPicture&) = delete;

    // Whether the writer still takes frames.
    bool ok() const;
    // Frame number `frame` (counted from 0, one a 1/framesPerSecond s).
    void Add(const std::vector<std::uint8_t>& rgba, int frame);
    // The whole file, `frames` frames long; empty (logged) when it could not be written.
    std::vector<std::uint8_t> Finish(int frames);

    // As AnimatedPicture's, for a GIF.
    static std::optional<AnimatedPicture::Info> Inspect(const std::vector<std::uint8_t>& file);
    static std::vector<std::vector<std::uint8_t>> DecodeFrames(const std::vector<std::uint8_t>& file);

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

}  // namespace platform
