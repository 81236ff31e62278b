// The command line: every number range-checked as written, every unusable option refused.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/BuildInfo.h"
#include "platform/CommandLine.h"

namespace platform {
namespace {

// Splits on newlines with getline, which drops the newline itself. Line lengths taken from the
// result therefore count only the text, and a newline at the very end adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The command line as typed, for the trace of a failing case.
std::string Joined(const std::vector<std::string>& args) {
    // Each argument is followed by a space, so the joined text ends in one; it serves as a trace
    // only and is never parsed.
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    return joined;
}

// Parses `args` (without the program's name); the error when it fails.
bool ParseArgs(std::vector<std::string> args, CommandLine& out, std::string& error) {
    // Parse reads its arguments as main receives them, with the program's name in slot 0, so a
    // name is put in front. `args` is taken by value, which keeps this insert out of the caller's
    // table.
    args.insert(args.begin(), "lacquerly");
    // The pointers lead into the strings' own buffers, so they are collected only after the
    // insert, which may move the strings. No null pointer is added at the end: Parse has to go by
    // the count it is given.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, &error);
}

TEST(CommandLine, UnusableNumbersAreRefusedNamingTheOption) {
    // `option` is the text the error must contain: the option at fault, or the stray word itself.
    // Several rows sit one past the largest accepted value, such as 16385, 1000000001, finger 5
    // and seed 4294967296. Others would look valid if cut to fewer bits: 4294967297 is 2^32 + 1
    // and would become a height of 1 in 32 bits, while 18446744073709551616 is 2^64 and would
    // become 0 frames in 64 bits.
    const struct {
        std::vector<std::string> args;
        const char* option;
    } cases[] = {
        {{"--size", "4000000000x200"}, "--size"},  // wrapped to a negative width before
        {{"--size", "200x4294967297"}, "--size"},
        {{"--size", "16385x100"}, "--size"},
        {{"--size", "0x100"}, "--size"},
        {{"--size", "-5x100"}, "--size"},
        {{"--size", "+5x100"}, "--size"},
        {{"--size", " 5x100"}, "--size"},
        {{"--size", "5x"}, "--size"},
        {{"--size", "5"}, "--size"},
        {{"--size", "99999999999999999999999x1"}, "--size"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "1000000001"}, "--frames"},
        {{"--frames", "18446744073709551616"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--finger", "5"}, "--finger"},
        {{"--finger", "4294967296"}, "--finger"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--frames"}, "--frames"},
        {{"--bogus"}, "--bogus"},
        {{"--headless", "stray"}, "stray"},
        {{"--finger", "2", "--size"}, "--size"},
        {{"--scene"}, "--scene"},
        {{"--data-dir"}, "--data-dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        // A new object for each row, so that the size checks below compare against untouched
        // defaults and not against what an earlier row left.
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, line, error));
        // Only the option's name is looked for, which leaves the wording of the message free to
        // change.
        EXPECT_NE(error.find(c.option), std::string::npos) << error;
        // Both halves of a size must be read before either is stored. In "200x4294967297" the
        // width is fine by itself, yet it must still be 1080 after the height is refused.
        EXPECT_EQ(line.width, 1080) << "nothing half-read is kept";
        EXPECT_EQ(line.height, 1920);
    }
}

// The other side of the limits: the first command line holds the largest value each number may
// take, the second the smallest.
TEST(CommandLine, NumbersInRangeAreTakenAsWritten) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--headless", "--size", "16384x1", "--frames", "1000000000", "--finger", "4", "--seed",
                           "4294967295", "--scene", "GameplayFinger"},
                          line, error))
        << error;
    EXPECT_EQ(line.width, 16384);
    EXPECT_EQ(line.height, 1);
    EXPECT_EQ(line.frames, 1000000000L);
    EXPECT_EQ(line.finger, 4);
    EXPECT_EQ(line.seed, 4294967295u);
    EXPECT_EQ(line.scene, "GameplayFinger");
    // The same `line` is parsed into again on purpose. Frames and seed held 1000000000 and
    // 4294967295 a moment ago, so reading 0 shows that a written zero counts as a value and does
    // not leave the old number standing.
    ASSERT_TRUE(ParseArgs({"--frames", "0", "--seed", "0", "--finger", "0", "--size", "1x1"}, line, error)) << error;
    EXPECT_EQ(line.frames, 0L);
    EXPECT_EQ(line.seed, 0u);
}

// Good command lines, each read into exactly the fields it names; the rest keep their defaults.
TEST(CommandLine, GoodCommandLinesSetWhatTheyName) {
    // Taken from a default-built object, so a changed default needs no edit in this test.
    const CommandLine defaults;
    const struct {
        std::vector<std::string> args;
        // Each row brings its own check. The lambdas capture nothing, which is what lets them
        // convert to a plain function pointer. The size row folds both numbers into one
        // comparison: 540x960 gives 5400960, while a swapped 960x540 would give 9600540.
        void (*expect)(const CommandLine&);
    } cases[] = {
        {{}, [](const CommandLine& l) { EXPECT_FALSE(l.headless || l.help || l.version || l.showFps); }},
        {{"--headless", "--show-fps"}, [](const CommandLine& l) { EXPECT_TRUE(l.headless && l.showFps); }},
        {{"--size=540x960"}, [](const CommandLine& l) { EXPECT_EQ(l.width * 10000 + l.height, 540 * 10000 + 960); }},
        {{"--scene", "MainScene"}, [](const CommandLine& l) { EXPECT_EQ(l.scene, "MainScene"); }},
        {{"--script", "road.txt"}, [](const CommandLine& l) { EXPECT_EQ(l.script, "road.txt"); }},
        {{"--data-dir", "/tmp/d"}, [](const CommandLine& l) { EXPECT_EQ(l.dataDir, "/tmp/d"); }},
        {{"--gallery-dir", ""}, [](const CommandLine& l) { EXPECT_EQ(l.galleryDir, std::optional<std::string>("")); }},
        {{"--frames", "7"}, [](const CommandLine& l) { EXPECT_EQ(l.frames, 7L); }},
        {{"--help"}, [](const CommandLine& l) { EXPECT_TRUE(l.help); }},
        {{"-h"}, [](const CommandLine& l) { EXPECT_TRUE(l.help); }},
        {{"--version"}, [](const CommandLine& l) { EXPECT_TRUE(l.version && !l.help); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        CommandLine line;
        std::string error;
        // A row that fails to parse ends the whole test here, since its fields would mean nothing
        // to the checks that follow.
        ASSERT_TRUE(ParseArgs(c.args, line, error)) << error;
        c.expect(line);
        // The first argument stands for the whole row when deciding which fields must have kept
        // their defaults. A new row that sets the gallery folder, size or frames has to name that
        // option first. The empty row yields "", which matches no option, so all three defaults
        // are checked for it.
        const std::string first = c.args.empty() ? "" : c.args[0];
        // An empty folder given on the command line is a set optional holding "", which differs
        // from an optional that was never set.
        if (first != "--gallery-dir") {
            EXPECT_FALSE(line.galleryDir.has_value()) << "not given, not set";
        }
        // Searching backwards from position 0 can match only at the start, so this covers both
        // "--size" and "--size=540x960".
        if (first.rfind("--size", 0) != 0) {
            EXPECT_EQ(line.width, defaults.width);
        }
        if (first != "--frames") {
            EXPECT_EQ(line.frames, defaults.frames);
        }
    }
}

// --help names every option with its default, so that a player learns them from the game.
TEST(CommandLine, HelpListsEveryOptionWithItsDefault) {
    const std::string help = CommandLine::Usage();
    // The words as a reader takes them, whatever the wrapping.
    std::string words;
    std::istringstream in(help);
    // Reading word by word turns every line break and indent into one space. A default that the
    // help text wraps over two lines can then still be found as one phrase.
    for (std::string word; in >> word;) words += word + " ";
    const struct {
        const char* option;
        const char* shown;  // the value's name and the default, as --help writes them
    } options[] = {
        {"--headless", "no window"},
        {"--size WxH", "(default: 1080x1920)"},
        {"--scene NAME", "Splash)"},
        {"--finger N", "(default: 0)"},
        {"--frames N", "(default: no limit)"},
        {"--script FILE", "(default: none)"},
        {"--data-dir DIR", "~/.local/share/lacquerly)"},
        {"--gallery-dir DIR", "pictures folder)"},
        {"--seed N", "(default: a new seed every run)"},
        {"--show-fps", "frame-rate"},
        {"--version", "version"},
        {"-h,--help", "help"},
    };
    for (const auto& o : options) {
        SCOPED_TRACE(o.option);
        // Options are looked for in the raw text with two spaces in front, so a mention in running
        // prose after a single space does not count. Defaults are looked for in the rejoined words
        // instead.
        EXPECT_NE(help.find(std::string("  ") + o.option), std::string::npos) << help;
        EXPECT_NE(words.find(o.shown), std::string::npos) << help;
    }
    // The limit of 100 counts bytes without the newline, because Lines has already dropped it.
    for (const std::string& line : Lines(help)) EXPECT_LE(line.size(), 100u) << "wrapped for a terminal: " << line;
}

TEST(CommandLine, VersionNamesTheProgramTheVersionAndTheCommit) {
    const std::string line = CommandLine::VersionLine();
    // A backward search from position 0 returns 0 only when the line begins with this text, so
    // nothing may come before the program's name.
    EXPECT_EQ(line.rfind("lacquerly " + BuildInfo::Version() + " (commit ", 0), 0u) << line;
    // The check above takes the version from the same place as the line itself and would match
    // even if both said "unknown"; this one rules that out.
    EXPECT_NE(BuildInfo::Version(), "unknown") << "the build writes the project's version";
    EXPECT_NE(BuildInfo::Commit(), "") << line;
}

}  // namespace
}  // namespace platform
