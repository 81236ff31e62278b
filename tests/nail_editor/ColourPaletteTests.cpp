// The nail editor's colours from colors/colors.json: damaged entries keep their place in
// white, with one warning naming the file and the entry; the game's own file is clean.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "scenes/ColourPalette.h"

namespace scenes {
namespace {

using nlohmann::json;

// Counts the captured log lines that begin with "WARNING:". A search from the back limited to
// position 0 can match at the start of the line only, so the word further along in a message adds
// nothing. The count covers what was logged since the last ClearCapture, which is why each case
// clears the capture just before the call it measures.
int Warnings() {
    int n = 0;
    for (const std::string& line : platform::Log::Lines()) n += line.rfind("WARNING:", 0) == 0;
    return n;
}

TEST(ColourPalette, ADamagedEntryPaintsWhiteInItsOwnPlace) {
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const struct {
        const char* what;
        const char* entry;
    } cases[] = {
        {"not an object", R"("red")"},
        {"a number", "7"},
        {"no rgba", R"({"name": "red"})"},
        {"text in rgba", R"({"rgba": ["255", 0, 0, 255]})"},
        {"rgba is a text", R"({"rgba": "#ff0000"})"},
        {"three channels", R"({"rgba": [255, 0, 0]})"},
        {"a channel above 255", R"({"rgba": [256, 0, 0, 255]})"},
        {"a negative channel", R"({"rgba": [-1, 0, 0, 255]})"},
        {"a channel beyond an int", R"({"rgba": [1e300, 0, 0, 255]})"},
        {"a channel not whole", R"({"rgba": [12.5, 0, 0, 255]})"},
        {"a channel that is null", R"({"rgba": [null, 0, 0, 255]})"},
    };
    // The damaged entry sits between two good reds, so dropping it would leave two colours and
    // shift the third into its place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json file = json::parse(std::string(R"({"colors": [{"rgba": [255, 0, 0, 255]}, )") + c.entry +
                                      R"(, {"rgba": [255, 0, 0, 255]}]})");
        platform::Log::ClearCapture();
        const ColourPalette palette = ColourPalette::FromJson(file);
        // An ASSERT, because the checks below index up to 2 and would read past the end of a
        // shorter list.
        ASSERT_EQ(palette.colours.size(), 3u) << "every entry keeps its place";
        EXPECT_EQ(palette.colours[0], red);
        EXPECT_EQ(palette.colours[1], ColourPalette::kFallback);
        EXPECT_EQ(palette.colours[2], red) << "the entries after it read as usual";
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(platform::Log::ContainsSubstring(std::string(ColourPalette::kFile) + ": colors[1]"));
    }
}

TEST(ColourPalette, AFileWithoutAListGivesNoColours) {
    // Each text is valid JSON, so parsing succeeds and the test is about the shape: a missing
    // list, a number or an object under "colors", and a top level that is an array or null.
    for (const char* text : {"{}", R"({"colors": 3})", R"({"colors": {"rgba": [1, 2, 3, 4]}})", "[]", "null"}) {
        SCOPED_TRACE(text);
        platform::Log::ClearCapture();
        EXPECT_TRUE(ColourPalette::FromJson(json::parse(text)).colours.empty());
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(platform::Log::ContainsSubstring(ColourPalette::kFile));
    }
}

TEST(ColourPalette, AtMostTwoRowsOfButtons) {
    json file = {{"colors", json::array()}};
    // The red channel carries the entry's index, so the last colour kept tells which entries were
    // kept: the first kMostColours, the last with red kMostColours - 1. Five entries are surplus,
    // yet one warning is expected for all of them together.
    for (int i = 0; i < ColourPalette::kMostColours + 5; ++i) file["colors"].push_back({{"rgba", {i, 0, 0, 255}}});
    platform::Log::ClearCapture();
    const ColourPalette palette = ColourPalette::FromJson(file);
    ASSERT_EQ(palette.colours.size(), static_cast<std::size_t>(ColourPalette::kMostColours));
    EXPECT_EQ(palette.colours.back().r, (ColourPalette::kMostColours - 1) / 255.0f);
    EXPECT_EQ(Warnings(), 1);
}

TEST(ColourPalette, TheGamesOwnFileIsSixteenCleanColours) {
    platform::Log::ClearCapture();
    const ColourPalette palette = ColourPalette::Load();
    EXPECT_EQ(palette.colours.size(), 16u);
    EXPECT_EQ(Warnings(), 0);
    // Two different neighbours show that the entries are read one by one and not as one repeated
    // colour.
    EXPECT_NE(palette.colours[0], palette.colours[1]);
}

}  // namespace
}  // namespace scenes
