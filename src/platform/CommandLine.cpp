/*
 * Turns the program's arguments into a CommandLine. Parse, Usage and VersionLine share one program
 * name, and Parse and Usage also share one set of option declarations, so the help text and the
 * accepted options cannot drift apart. Flags and plain strings go straight into a local
 * CommandLine, while sizes and numbers wait as text until the parser has accepted the whole line.
 * Only a successful run is stored in the function-local static that current() hands out, so before
 * that callers see the defaults.
 */
#include "platform/CommandLine.h"

#include <string>

#include "platform/BuildInfo.h"
#include "platform/OptionParser.h"

namespace platform {
namespace {

// Built on first use, so it starts at the CommandLine defaults whichever caller comes first.
CommandLine& Current() {
    static CommandLine line;
    return line;
}

// The values as written, checked by the parser and read into a CommandLine once all passed,
// so that a refused command line leaves nothing half-read.
struct Texts {
    // Empty means "not given" for the first four; an empty galleryDir is a value in its own right.
    std::string size, frames, finger, seed, galleryDir;
};

// Every option of the game, with its default as --help shows it.
void Declare(OptionParser& parser, CommandLine& line, Texts& texts) {
    // The options keep references to the fields of `line` and `texts`, so both must outlive the
    // parse.
    CLI::App& app = parser.app();
    app.add_flag("--headless", line.headless, "no window: software rendering off-screen, fixed time step, no sound");
    app.add_option("--size", texts.size,
                   "the screen's size: the headless surface, or the window's size at start (a window is shrunk, "
                   "its shape kept, to fit the display)")
        ->type_name("WxH")
        ->default_str(std::to_string(line.width) + "x" + std::to_string(line.height))
        ->check(OptionParser::Size(CommandLine::kLargestSide));
    app.add_option("--scene", line.scene,
                   "start in this scene (Splash, MainScene, GameplayHand, GameplayFinger, FinalScene)")
        ->type_name("NAME")
        ->default_str("the first of the scene list, Splash");
    app.add_option("--finger", texts.finger, "the nail that --scene GameplayFinger edits, 0 to 4")
        ->type_name("N")
        ->default_str("0")
        ->check(OptionParser::Count(4, "a finger"));
    app.add_option("--frames", texts.frames, "stop after N frames")
        ->type_name("N")
        ->default_str("no limit")
        ->check(OptionParser::Count(CommandLine::kMostFrames, "a frame count"));
    app.add_option("--script", line.script, "play a script of timed input with assertions (docs/SCRIPTS.md)")
        ->type_name("FILE")
        ->default_str("none");
    app.add_option("--data-dir", line.dataDir,
                   "keep settings, designs and pictures in DIR (also the environment variable LACQUERLY_DATA_DIR)")
        ->type_name("DIR")
        ->default_str("$XDG_DATA_HOME/lacquerly, or ~/.local/share/lacquerly");
    app.add_option("--gallery-dir", texts.galleryDir,
                   "save gallery pictures below DIR, \"\" for no gallery (also LACQUERLY_GALLERY_DIR)")
        ->type_name("DIR")
        ->default_str("the XDG pictures folder");
    // The limit is the largest std::uint32_t, so the narrowing cast in Parse loses nothing.
    app.add_option("--seed", texts.seed, "start the random numbers from N, so that a run repeats exactly")
        ->type_name("N")
        ->default_str("a new seed every run")
        ->check(OptionParser::Count(0xFFFFFFFFULL, "a number"));
    app.add_flag("--show-fps", line.showFps, "show the frame-rate read-out");
}

constexpr const char* kProgram = "lacquerly";
constexpr const char* kDescription = "Lacquerly: a casual nail-art game.";

}  // namespace

const CommandLine& CommandLine::current() { return Current(); }

// Declares on a fresh CommandLine, so the size default reads 1080x1920 whatever this run was
// given.
std::string CommandLine::Usage() {
    CommandLine line;
    Texts texts;
    OptionParser parser(kProgram, kDescription);
    Declare(parser, line, texts);
    return parser.Help();
}

std::string CommandLine::VersionLine() { return BuildInfo::VersionLine(kProgram); }

// On a mistake `out` stays as it was and `error`, which may be null, receives the parser's text.
bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string* error) {
    CommandLine line;
    Texts texts;
    OptionParser parser(kProgram, kDescription);
    Declare(parser, line, texts);
    std::string text;
    switch (parser.Parse(argc, argv, text)) {
        case OptionParser::Outcome::Mistake:
            if (error) *error = text;
            return false;
        case OptionParser::Outcome::Help:
            // Help and version reset `out`, dropping other options given beside them, and return
            // before current() is changed.
            out = CommandLine{};
            out.help = true;
            return true;
        case OptionParser::Outcome::Version:
            out = CommandLine{};
            out.version = true;
            return true;
        case OptionParser::Outcome::Run: break;
    }
    if (!texts.size.empty()) std::tie(line.width, line.height) = OptionParser::ReadSize(texts.size);
    // At most 1000000000, which fits even a 32-bit long; without the option, frames stays -1.
    if (!texts.frames.empty()) line.frames = static_cast<long>(OptionParser::ReadCount(texts.frames));
    if (!texts.finger.empty()) line.finger = static_cast<int>(OptionParser::ReadCount(texts.finger));
    if (!texts.seed.empty()) line.seed = static_cast<std::uint32_t>(OptionParser::ReadCount(texts.seed));
    // Asks whether the option was given instead of testing for empty text, because "" means no
    // gallery while an unset value leaves the default folder.
    if (parser.app().count("--gallery-dir") > 0) line.galleryDir = texts.galleryDir;
    out = line;
    Current() = out;
    return true;
}

}  // namespace platform
