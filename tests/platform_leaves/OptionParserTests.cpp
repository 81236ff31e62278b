// The command line every tool shares: what a parse lets through, what it refuses (naming the
// option, exit code 2), and what --help and --version answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/BuildInfo.h"
#include "platform/OptionParser.h"

namespace platform {
namespace {

// A tool's parser as the tools declare theirs: a count, a size and a flag.
struct Tool {
    OptionParser parser{"sometool", "A tool."};
    // The parser writes its results into these members. Count and size stay text: the check judges
    // what was typed, and ReadCount and ReadSize convert it afterwards.
    std::string count, size = "540x960";
    bool flag = false;
    Tool() {
        // The default "none" is text for the help; count itself stays empty when the option is not
        // given.
        parser.app()
            .add_option("--count", count, "how many")
            ->type_name("N")
            ->default_str("none")
            ->check(OptionParser::Count(99, "a count"));
        // The default shown in the help is taken from size as it stands now, so size needs its
        // starting value before this call. The help row below looks for that 540x960.
        parser.app()
            .add_option("--size", size, "how large")
            ->type_name("WxH")
            ->capture_default_str()
            ->check(OptionParser::Size(4096));
        parser.app().add_flag("--flag", flag, "a switch");
    }
    // Takes the arguments by value because it adds the program name in front and needs writable
    // characters for argv. The pointers are collected after the insert, since inserting moves the
    // strings, and they are valid only while args lives.
    OptionParser::Outcome Parse(std::vector<std::string> args, std::string& text) {
        args.insert(args.begin(), "sometool");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return parser.Parse(static_cast<int>(argv.size()), argv.data(), text);
    }
};

TEST(OptionParser, ATableOfCommandLines) {
    using O = OptionParser::Outcome;
    // The rows sit on the edges of each check: a count of 99 passes and 100 does not, a side of
    // 4096 passes while 4097 and 0 do not. A count is plain digits, so a sign, a hexadecimal
    // prefix or a trailing space is a mistake, and so is an option without its value.
    const struct {
        std::vector<std::string> args;
        O outcome;
        const char* says;  // in the text (the mistake, the help or the version line); "" for a run
    } cases[] = {
        {{}, O::Run, ""},
        {{"--count", "0"}, O::Run, ""},
        {{"--count", "99", "--size", "4096x1", "--flag"}, O::Run, ""},
        {{"--count=7"}, O::Run, ""},
        {{"--count", "100"}, O::Mistake, "--count: needs a count from 0 to 99, not '100'"},
        {{"--count", "-1"}, O::Mistake, "--count"},
        {{"--count", "0x5"}, O::Mistake, "--count"},
        {{"--count", "5 "}, O::Mistake, "--count"},
        {{"--count"}, O::Mistake, "--count"},
        {{"--size", "4097x1"}, O::Mistake, "--size: needs WxH, each from 1 to 4096"},
        {{"--size", "12"}, O::Mistake, "--size"},
        {{"--size", "1x0"}, O::Mistake, "--size"},
        {{"--other"}, O::Mistake, "--other"},
        {{"loose"}, O::Mistake, "loose"},
        {{"--help"}, O::Help, "--count N"},
        {{"-h"}, O::Help, "how large (default: 540x960)"},
        {{"--version"}, O::Version, "sometool "},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // A new tool for each row, so no value or flag from an earlier parse is left over.
        Tool tool;
        std::string text;
        EXPECT_EQ(tool.Parse(c.args, text), c.outcome) << text;
        // An empty says is found in any text, so for the rows that run only the outcome is really
        // tested.
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

TEST(OptionParser, CheckedValuesAreReadAsWritten) {
    Tool tool;
    std::string text;
    ASSERT_EQ(tool.Parse({"--count", "42", "--size", "16x4000"}, text), OptionParser::Outcome::Run) << text;
    // The count comes back as a number and the size as a pair with the width first: 16x4000 gives
    // 16 and 4000.
    EXPECT_EQ(OptionParser::ReadCount(tool.count), 42u);
    EXPECT_EQ(OptionParser::ReadSize(tool.size), std::make_pair(16, 4000));
    EXPECT_EQ(OptionParser::ReadSize("540x960"), std::make_pair(540, 960)) << "a default as a tool writes it";
}

TEST(OptionParser, ToolsExitZeroAfterHelpOrVersionAndTwoAfterAMistake) {
    // No exit code means that the tool should go on and run; a code is what it should exit with.
    // Each row needs at least one argument, because the first one names the trace.
    const struct {
        std::vector<std::string> args;
        std::optional<int> code;
        const char* printed;  // on stdout for 0, on stderr for 2
    } cases[] = {
        {{"--flag"}, std::nullopt, ""},
        {{"--help"}, 0, "a switch"},
        {{"--version"}, 0, "(commit "},
        {{"--count", "x"}, OptionParser::kMistake, "sometool: --count: needs a count"},
        {{"--bogus"}, OptionParser::kMistake, "Run sometool --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        Tool tool;
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "sometool");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // Both streams are captured around the one call, and both captures are ended before the
        // checks, since a stream can have only one capture at a time and the next row starts new
        // ones.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> code = tool.parser.ParseOrExit(static_cast<int>(argv.size()), argv.data());
        const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code);
        // A mistake is looked for on stderr and the rest on stdout; the row that runs has an empty
        // text, which matches whatever was printed.
        EXPECT_NE((c.code == OptionParser::kMistake ? err : out).find(c.printed), std::string::npos) << out << err;
        if (c.code == 0) {
            EXPECT_EQ(err, "") << "help and version are answers, not complaints";
        }
    }
}

TEST(OptionParser, TheVersionLineComesFromTheBuild) {
    EXPECT_EQ(BuildInfo::VersionLine("sometool"),
              "sometool " + BuildInfo::Version() + " (commit " + BuildInfo::Commit() + ")");
    EXPECT_EQ(BuildInfo::Version(), LACQUERLY_EXPECTED_VERSION) << "CMake's project version";
}

}  // namespace
}  // namespace platform
