#pragma once
// The game's command line, parsed with the OptionParser every tool shares: `lacquerly --help`
// lists each option with its default, `--version` prints the version and the commit.
//
// Every number is range-checked as written (digits only); an unusable option or value fails
// the parse naming the option, and the program exits 2. So does a --scene the scene list
// does not have (main checks it against the registered scenes).
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct CommandLine {
    static constexpr unsigned long long kLargestSide = 16384;      // pixels, each side
    static constexpr unsigned long long kMostFrames = 1000000000;  // about 6 months at 60 fps

    bool headless = false;
    bool help = false;     // --help: print Usage() and stop
    bool version = false;  // --version: print VersionLine() and stop
    bool showFps = false;
    int width = 1080;
    int height = 1920;
    long frames = -1;
    int finger = -1;
    std::optional<std::uint32_t> seed;  // set: Random::InitState(seed) before the first scene
    std::string scene;
    std::string script;
    std::string dataDir;
    std::optional<std::string> galleryDir;  // set: the desktop gallery folder, even ""

    static bool Parse(int argc, char** argv, CommandLine& out, std::string* error);
    static std::string Usage();        // the --help text
    static std::string VersionLine();  // "lacquerly 0.1 (commit ...)"
    // The parsed command line of this run (tests leave it at its defaults).
    static const CommandLine& current();
};

}  // namespace platform
