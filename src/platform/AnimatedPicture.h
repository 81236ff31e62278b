#pragma once
// An animated picture: frames of one size at a fixed rate, encoded one by one as they come,
// so that no more than one or two frames are held in memory at a time besides the encoder's
// own. Two kinds: an animated WebP (libwebp's WebPAnimEncoder), small and the game's first
// choice, and a GIF (giflib), which every viewer and app takes, for where WebP cannot be made.
// Every build makes WebP (platform/AnimatedPicture.cpp: the desktop links Debian's libwebp,
// the Android package builds libwebp from its source tree); GIFs are GifPicture's, which only
// the desktop makes: a phone shares the WebP. CanMake says which; a picture of a kind this
// build cannot make refuses every frame (logged).
//
// Rules:
// - Frames are RGBA, row 0 at the top, exactly width x height; any other is refused (logged).
// - Add and Finish may run on any one thread at a time (the picture is the caller's; the
//   game feeds it on its worker, in order).
// - A frame the same as the one before only makes that one last longer (a GIF keeps exactly
//   the frames that changed; WebP may also let a frame that differs by less than its lossy
//   encoding keeps run on).
// - `quality` (0..100): WebP's lossy quality; for a GIF, fewer colours in each frame's palette
//   the lower it is (256 from 60 up, 128 from 30, 64 below).
// - Failures are logged and give false or empty bytes, never a crash.
// - Inspect and DecodeFrames read either kind with its library's own decoder (tests and the
//   frame-dump tool look at what was written).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AnimatedPicture {
public:
    enum class Format { WebP, Gif };

    // Whether this build can encode pictures of `format`.
    static bool CanMake(Format format);
    // ".webp", ".gif"; "image/webp", "image/gif".
    static std::string Suffix(Format format) { return format == Format::Gif ? ".gif" : ".webp"; }
    static std::string MimeType(Format format) { return format == Format::Gif ? "image/gif" : "image/webp"; }

    AnimatedPicture(Format format, int width, int height, int framesPerSecond, float quality);
    ~AnimatedPicture();
    AnimatedPicture(const AnimatedPicture&) = delete;
    AnimatedPicture& operator=(const AnimatedPicture&) = delete;

    Format format() const { return format_; }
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
        Format format = Format::WebP;
        int width = 0;
        int height = 0;
        int frames = 0;
        int durationMs = 0;  // the last frame's end
        int loops = 0;       // 0: for ever
    };
    // Either kind, told apart by its first bytes; none for anything else or a damaged file.
    static std::optional<Info> Inspect(const std::vector<std::uint8_t>& file);
    // Every frame, composed as a viewer shows it (RGBA, row 0 at the top).
    static std::vector<std::vector<std::uint8_t>> DecodeFrames(const std::vector<std::uint8_t>& file);

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    // Where frame `frame` starts, in ms: to the nearest ms of its exact time, so that a
    // long picture does not run short.
    int StartOf(int frame) const;
    Format format_;
    int width_, height_, framesPerSecond_;
    float quality_;
    int frames_ = 0;
    int changedFrames_ = 0;
    std::vector<std::uint8_t> last_;
    bool finished_ = false;
};

}  // namespace platform
