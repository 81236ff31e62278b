// The log's capture: a ring of the most recent lines, read back by position.
#include <string>
#include <vector>

#include "platform_leaves/LeafTestSupport.h"

namespace {

using platform::Log;

std::string Line(std::size_t i) { return "line " + std::to_string(i) + "."; }

// The range is half open: from is included and to is not.
std::vector<std::string> Numbered(std::size_t from, std::size_t to) {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < to; ++i) lines.push_back(Line(i));
    return lines;
}

class LogTest : public leaves::LeafTest {};

TEST_F(LogTest, TheCaptureKeepsTheMostRecentLinesOnly) {
    const std::size_t written = Log::kCapacity + 100;
    for (std::size_t i = 0; i < written; ++i) Log::Info(Line(i));

    EXPECT_EQ(Log::Lines(), Numbered(100, written)) << "the capture must hold the last kCapacity lines, oldest first";
    EXPECT_EQ(Log::LineCount(), written) << "dropped lines still count: readers keep positions";
    EXPECT_FALSE(Log::Contains(Line(99))) << "a dropped line is gone";
    EXPECT_TRUE(Log::Contains(Line(100)));
    EXPECT_FALSE(Log::ContainsSubstring("line 42.")) << "a dropped line is gone for substrings too";
}

TEST_F(LogTest, AReaderGetsWhatCameAfterItsPosition) {
    Log::Info("before");
    // A position is the number of lines written so far, which is also the position of the next
    // line.
    const std::size_t position = Log::LineCount();
    Log::Info("first");
    Log::Warning("second");
    EXPECT_EQ(Log::LinesSince(position), (std::vector<std::string>{"first", "WARNING: second"}));
    EXPECT_TRUE(Log::LinesSince(Log::LineCount()).empty());
    EXPECT_EQ(Log::LinesSince(0), Log::Lines());

    // A reader that fell behind the ring gets what is still held.
    for (std::size_t i = 0; i < Log::kCapacity; ++i) Log::Info(Line(i));
    // The position is 1, but kCapacity newer lines have pushed out "first" and "second", so the
    // reader gets the whole ring.
    EXPECT_EQ(Log::LinesSince(position), Numbered(0, Log::kCapacity));
    const std::size_t late = Log::LineCount() - 3;
    EXPECT_EQ(Log::LinesSince(late), Numbered(Log::kCapacity - 3, Log::kCapacity));

    // Clearing also sets the count back to zero, so positions taken before it no longer mean
    // anything.
    Log::ClearCapture();
    EXPECT_EQ(Log::LineCount(), 0u);
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
