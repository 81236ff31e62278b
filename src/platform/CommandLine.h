#pragma once
// The game's command line:
//   --headless          no window: software rendering off-screen, fixed time step, no sound
//   --size WxH          headless surface or window size (default 1080x1920; a window is
//                       shrunk, its shape kept, to fit the display)
//   --scene NAME        start in this scene instead of the first of the scene list
//   --frames N          stop after N frames
//   --script FILE       play a script of timed input (see docs/SCRIPTS.md)
//   --data-dir DIR      keep settings and pictures here (also: LACQUERLY_DATA_DIR)
//   --gallery-dir DIR   save gallery pictures here (also: LACQUERLY_GALLERY_DIR; "" for none)
//   --finger N          the finger the nail scene edits when started with --scene
//   --show-fps          show the frame-rate read-out
//   --seed N            start the random numbers from N, so that a run repeats exactly
//
// Every number is range-checked as written (digits only); an unusable option or value fails
// the parse, and the program exits 2. So does a --scene the scene list does not have.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct CommandLine {
    static constexpr unsigned long long kLargestSide = 16384;       // pixels, each side
    static constexpr unsigned long long kMostFrames = 1000000000;    // about 6 months at 60 fps

    bool headless = false;
    bool help = false;
    bool showFps = false;
    int width = 1080;
    int height = 1920;
    long frames = -1;
    int finger = -1;
    std::optional<std::uint32_t> seed;   // set: Random::InitState(seed) before the first scene
    std::string scene;
    std::string script;
    std::string dataDir;
    std::optional<std::string> galleryDir;   // set: the desktop gallery folder, even ""

    static bool Parse(int argc, char** argv, CommandLine& out, std::string* error);
    static std::string Usage();
    // The parsed command line of this run (tests leave it at its defaults).
    static const CommandLine& current();
};

}  // namespace engine
