#include "platform/CommandLine.h"

#include <charconv>
#include <string>
#include <system_error>

namespace engine {
namespace {
CommandLine& Current() {
    static CommandLine line;
    return line;
}

// A count written in decimal digits only (no sign, no spaces), no larger than `most`: read
// without a conversion that could wrap, so 4000000000 is refused as too large, not taken as
// a negative int.
bool ParseCount(const std::string& text, unsigned long long most, unsigned long long& out) {
    if (text.empty() || text.size() > 20) return false;
    unsigned long long v = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (problem != std::errc() || end != text.data() + text.size() || v > most) return false;
    out = v;
    return true;
}
}  // namespace

const CommandLine& CommandLine::current() { return Current(); }

std::string CommandLine::Usage() {
    return "usage: lacquerly [--headless] [--size WxH] [--scene NAME] [--finger N] [--frames N]\n"
           "                 [--script FILE] [--data-dir DIR] [--gallery-dir DIR] [--show-fps] [--seed N]\n";
}

bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        unsigned long long n = 0;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--show-fps") {
            out.showFps = true;
        } else if (arg == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            unsigned long long w = 0, h = 0;
            if (x == std::string::npos || !ParseCount(v.substr(0, x), kLargestSide, w) ||
                !ParseCount(v.substr(x + 1), kLargestSide, h) || w == 0 || h == 0)
                return fail("--size needs WxH, each from 1 to " + std::to_string(kLargestSide) +
                            ", for example 540x960, not '" + v + "'");
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (arg == "--frames") {
            if (!value(v) || !ParseCount(v, kMostFrames, n))
                return fail("--frames needs a frame count from 0 to " + std::to_string(kMostFrames));
            out.frames = static_cast<long>(n);
        } else if (arg == "--finger") {
            if (!value(v) || !ParseCount(v, 4, n)) return fail("--finger needs a finger from 0 to 4");
            out.finger = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v) || !ParseCount(v, 0xFFFFFFFFULL, n)) return fail("--seed needs a number from 0 to 4294967295");
            out.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--scene") {
            if (!value(out.scene)) return fail("--scene needs a scene name");
        } else if (arg == "--script") {
            if (!value(out.script)) return fail("--script needs a file");
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return fail("--data-dir needs a folder");
        } else if (arg == "--gallery-dir") {
            if (!value(v)) return fail("--gallery-dir needs a folder");
            out.galleryDir = v;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    Current() = out;
    return true;
}

}  // namespace engine
