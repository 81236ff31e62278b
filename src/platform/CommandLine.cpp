#include "platform/CommandLine.h"

#include <cstdlib>

namespace engine {
namespace {
CommandLine& Current() {
    static CommandLine line;
    return line;
}

bool ParseLong(const std::string& text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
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
        long n = 0;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--show-fps") {
            out.showFps = true;
        } else if (arg == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w <= 0 ||
                h <= 0)
                return fail("--size needs WxH, for example 540x960, not '" + v + "'");
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (arg == "--frames") {
            if (!value(v) || !ParseLong(v, n) || n < 0) return fail("--frames needs a frame count");
            out.frames = n;
        } else if (arg == "--finger") {
            if (!value(v) || !ParseLong(v, n) || n < 0 || n > 4) return fail("--finger needs a finger from 0 to 4");
            out.finger = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v) || !ParseLong(v, n) || n < 0 || n > 0xFFFFFFFFL)
                return fail("--seed needs a number from 0 to 4294967295");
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
