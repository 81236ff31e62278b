// The command line: every number range-checked as written, every unusable option refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace engine {
namespace {

// Parses `args` (without the program's name); the error when it fails.
bool ParseArgs(std::vector<std::string> args, CommandLine& out, std::string& error) {
    args.insert(args.begin(), "lacquerly");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, &error);
}

TEST(CommandLine, UnusableNumbersAreRefusedNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* option;
    } cases[] = {
        {{"--size", "4000000000x200"}, "--size"},   // wrapped to a negative width before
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
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, line, error));
        EXPECT_NE(error.find(c.option), std::string::npos) << error;
        EXPECT_EQ(line.width, 1080) << "nothing half-read is kept";
        EXPECT_EQ(line.height, 1920);
    }
}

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
    ASSERT_TRUE(ParseArgs({"--frames", "0", "--seed", "0", "--finger", "0", "--size", "1x1"}, line, error)) << error;
    EXPECT_EQ(line.frames, 0L);
    EXPECT_EQ(line.seed, 0u);
}

}  // namespace
}  // namespace engine
