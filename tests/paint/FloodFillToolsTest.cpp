// Growing the lock region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nail_editor/paint/FloodFillTools.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "paint/CanvasFixture.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

// A picture drawn as text, top row first: '#' white nail, '.' transparent outside,
// 'r' the paint colour, 'k' opaque black, 'w' a near-white within tolerance 10 of '#',
// '1' to '9' white a ninth to nine tenths opaque (alpha 25 per step): a soft rim.
PaintCanvas CanvasFromArt(const std::vector<std::string>& art, bool intoMask) {
    // The width is taken from the first row, so the art needs at least one row and no row may be
    // shorter than the first.
    const int h = static_cast<int>(art.size()), w = static_cast<int>(art[0].size());
    PaintCanvas c = MakeCanvas(w, h, Rgba(0, 0, 0, 0));
    c.paintColor = Rgba(255, 0, 0, 255);
    // Only the chosen layer receives the picture. When that is the mask, the canvas itself stays
    // fully transparent.
    std::vector<std::uint8_t>& target = intoMask ? c.maskPixels : c.pixels;
    // Sizes the layer and clears it to transparent, which is why '.' needs no case of its own
    // below.
    target.assign(c.ByteCount(), 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Text runs from the top down but row 0 of a canvas is at the bottom. In a picture of
            // four rows, the first line lands on y = 3.
            const int y = h - 1 - row;
            switch (art[row][x]) {
                case '#': SetPixel(target, w, x, y, Rgba(255, 255, 255, 255)); break;
                case 'r': SetPixel(target, w, x, y, Rgba(255, 0, 0, 255)); break;
                case 'k': SetPixel(target, w, x, y, Rgba(0, 0, 0, 255)); break;
                // Off from white by 5, 10 and 0, so the largest difference exactly equals the
                // tolerance of 10 and the limit itself counts as a match.
                case 'w': SetPixel(target, w, x, y, Rgba(250, 245, 255, 255)); break;
                case 'g': SetPixel(target, w, x, y, Rgba(255, 0, 255, 255)); break;
                default:
                    // '4' gives alpha 100 and '9' gives 225, so a digit is never fully opaque. Any
                    // other character leaves the pixel transparent.
                    if (art[row][x] >= '1' && art[row][x] <= '9')
                        SetPixel(target, w, x, y, Rgba(255, 255, 255, 25 * (art[row][x] - '0')));
                    break;
            }
        }
    return c;
}

// The region as text in the same orientation: '1' inside, '0' outside.
std::vector<std::string> RegionArt(const PaintCanvas& c) {
    std::vector<std::string> rows;
    // Walks from the highest y down to undo the flip in CanvasFromArt, so picture and region can
    // be compared line by line. The region's array must already have the canvas's size.
    for (int y = c.texHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < c.texWidth; ++x) row += InLockRegion(c, x, y) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// One picture, a seed and the region expected from it. The region is compared as text, so it needs
// the same number of rows and the same row length as the picture.
struct GrowthCase {
    const char* name;
    std::vector<std::string> art;
    int seedX, seedY;  // from the bottom-left
    bool useThreshold;
    std::vector<std::string> region;
};

void PrintTo(const GrowthCase& k, std::ostream* os) { *os << k.name; }

class LockRegionGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(LockRegionGrowth, CoversThe4ConnectedAreaOfTheSeedColour) {
    const GrowthCase& k = GetParam();
    PaintCanvas c = CanvasFromArt(k.art, /*intoMask=*/true);
    c.useMaskLayerOnly = true;
    c.useThreshold = k.useThreshold;
    // Set in all cases, including those with useThreshold off, so these show that the flag and not
    // the number turns tolerance on.
    c.paintThreshold = 10;
    FloodFillTools::CreateAreaLockMask(k.seedX, k.seedY, c);
    EXPECT_EQ(RegionArt(c), k.region) << k.name;
}

// A seed joins only when the growth comes back to it from a neighbour. In "#w#" without tolerance
// nothing beside the seed matches, so even the seed stays '0'. Seed rows count from the bottom, so
// y = 3 in the first case is its top line. Tests are named by index because the case names hold
// spaces and commas, which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockRegionGrowth,
    ::testing::Values(
        GrowthCase{"diagonal neighbours are not connected",
                   {"##...", "##...", "..##.", "..##."},
                   0,
                   3,
                   false,
                   {"11000", "11000", "00000", "00000"}},
        GrowthCase{"paint-coloured pixels join and carry the growth",
                   {"#r#..", "..r##", "....."},
                   0,
                   2,
                   false,
                   {"11100", "00111", "00000"}},
        GrowthCase{"channels may mix the seed's and the paint colour's",
                   // 'g' = (255, 0, 255): r and a from both, g from paint, b from the seed.
                   {"#g#"},
                   0,
                   0,
                   false,
                   {"111"}},
        GrowthCase{
            "without tolerance a near colour stops the growth, before the seed is reached", {"#w#"}, 0, 0, false, {"000"}},
        GrowthCase{"with tolerance a near colour joins", {"#w#"}, 0, 0, true, {"111"}},
        GrowthCase{"an isolated seed does not join by itself", {".#."}, 1, 0, false, {"000"}},
        GrowthCase{
            "the outside grows from a transparent seed", {"..#", "###", "#.."}, 0, 2, false, {"110", "000", "000"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Grown on the mask, the region carries the mask's soft rim: partly transparent pixels that
// touch it take paint by their alpha. What is inside stays the region's; pixels the mask
// leaves clear, and partly clear ones away from the region, never take paint.
TEST(LockRegionGrowth, GrownOnTheMaskItCarriesTheMasksSoftRim) {
    const std::vector<std::string> art = {
        "..........", ".4######4.", ".8######8.", ".8######8.", "..2####2..", "........6.",
    };
    PaintCanvas c = CanvasFromArt(art, /*intoMask=*/true);
    c.useMaskLayerOnly = true;
    FloodFillTools::CreateAreaLockMask(4, 3, c);
    // Three rows of six '#' and one of four, 22 in all. The soft pixels differ from the seed in
    // alpha and so are not inside.
    EXPECT_EQ(c.lockRuns.InsideCount(), 6u * 3 + 4);
    // Two soft pixels at the ends of each of those four rows. The '6' in the bottom row has only a
    // '2' and clear pixels around it, so it is left out.
    EXPECT_EQ(c.lockRuns.RimCount(), 8u) << "the 6 touches no inside pixel";

    const platform::Color32 base = Rgba(20, 40, 60, 255), red = Rgba(250, 0, 0, 255);
    // The canvas is filled only after the growth. The region was read from the mask and is stored
    // apart, so new canvas colours do not alter it.
    Fill(c.pixels, base);
    c.paintColor = red;
    c.useLockArea = true;
    // The farthest corner is less than 6 pixels from (5, 3), so the circle covers the whole canvas
    // and the region alone decides what is painted.
    c.brushSize = 20;
    VectorBrushesTools::DrawCircle(5, 3, c);
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 10; ++x) {
            const int y = 5 - row;
            const char a = art[row][x];
            const platform::Color32 got = PixelAt(c, x, y);
            if (a == '#') {
                EXPECT_EQ(got, red) << x << ", " << y;
            } else if (a == '.' || a == '6') {
                EXPECT_EQ(got, base) << x << ", " << y << " is off the nail";
            } else {
                // The mask's alpha as a share of full paint. For '4' it is 100 / 255 = 0.392, so
                // red goes from 20 to about 110 and green from 40 to about 24. The margin of 2
                // leaves room for rounding.
                const double coverage = 25.0 * (a - '0') / 255.0;
                EXPECT_NEAR(got.r, base.r + (red.r - base.r) * coverage, 2.0) << x << ", " << y;
                EXPECT_NEAR(got.g, base.g + (red.g - base.g) * coverage, 2.0) << x << ", " << y;
            }
        }

    // Grown on the canvas there is no mask's rim to carry.
    PaintCanvas onCanvas = CanvasFromArt(art, /*intoMask=*/false);
    FloodFillTools::CreateAreaLockMask(4, 3, onCanvas);
    EXPECT_EQ(onCanvas.lockRuns.InsideCount(), 6u * 3 + 4);
    // The same soft pixels are in the picture, but here they are canvas paint and not nail shape,
    // so the inside count is unchanged and no rim is taken.
    EXPECT_EQ(onCanvas.lockRuns.RimCount(), 0u);
}

TEST(LockRegionGrowth, GrowsOnTheCanvasUnlessToldToUseTheMask) {
    PaintCanvas c = CanvasFromArt({"##.", "..."}, /*intoMask=*/false);
    c.maskPixels.assign(c.ByteCount(), 0);  // an all-transparent mask: growing there covers everything
    c.useMaskLayerOnly = false;
    FloodFillTools::CreateAreaLockMask(0, 1, c);
    EXPECT_EQ(RegionArt(c), (std::vector<std::string>{"110", "000"}));
}

TEST(LockRegionGrowth, AnOpaqueBlackSeedWithoutDrawingOnBlackKeepsThePreviousRegion) {
    PaintCanvas c = CanvasFromArt({"##k", "..."}, /*intoMask=*/true);
    c.useMaskLayerOnly = true;
    c.canDrawOnBlack = false;
    FloodFillTools::CreateAreaLockMask(0, 1, c);
    const std::vector<std::string> first = RegionArt(c);
    // Must hold before going on: with an empty first region, the check that the black seed changes
    // nothing would prove little.
    ASSERT_EQ(first, (std::vector<std::string>{"110", "000"}));
    FloodFillTools::CreateAreaLockMask(2, 1, c);
    EXPECT_EQ(RegionArt(c), first) << "the black seed must leave the region as it was";

    c.canDrawOnBlack = true;
    // Same picture and same seed as the rejected call, with only the flag changed.
    FloodFillTools::CreateAreaLockMask(2, 1, c);
    EXPECT_EQ(RegionArt(c), (std::vector<std::string>{"000", "000"}))
        << "allowed on black, the region is grown anew (the lone black seed joins nothing)";
}

TEST(LockRegionGrowth, RegrowingReplacesTheOldRegion) {
    PaintCanvas c = CanvasFromArt({"#.#", "#.#"}, /*intoMask=*/true);
    c.useMaskLayerOnly = true;
    FloodFillTools::CreateAreaLockMask(0, 0, c);
    // The two columns do not touch, so a growth that added to the old region would give "101".
    // Each is two pixels high so that its seed has a neighbour to join through.
    FloodFillTools::CreateAreaLockMask(2, 0, c);
    EXPECT_EQ(RegionArt(c), (std::vector<std::string>{"001", "001"}));
}

struct LogCase {
    bool onMask, useThreshold;
    const char* line;  // nullptr: no line
};
// Streaming a null char pointer is undefined behaviour, so the case without a line needs its own
// text.
void PrintTo(const LogCase& k, std::ostream* os) { *os << (k.line ? k.line : "(no line)"); }

class LockRegionLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(LockRegionLog, EachGrowthNamesItself) {
    const LogCase& k = GetParam();
    PaintCanvas c = CanvasFromArt({"##"}, k.onMask);
    // Both layers get the same picture, so the growth succeeds on either one and the log line
    // depends on the flags alone.
    if (!k.onMask) c.maskPixels = c.pixels;
    else c.pixels = c.maskPixels;
    c.useMaskLayerOnly = k.onMask;
    c.useThreshold = k.useThreshold;
    // Cleared after the set-up, so the captured lines belong to this growth alone.
    platform::Log::ClearCapture();
    FloodFillTools::CreateAreaLockMask(0, 0, c);
    const std::vector<std::string> lines = platform::Log::Lines();
    // Compares the whole list, so a second line fails as well as a wrong one. The null check comes
    // first because a std::string cannot be built from a null pointer.
    if (k.line) EXPECT_EQ(lines, std::vector<std::string>{k.line});
    else EXPECT_TRUE(lines.empty()) << "the game's growth on the mask logs nothing, got " << lines.size() << " lines";
}

// All four combinations of the two flags. The texts are matched character for character, spelling
// included.
INSTANTIATE_TEST_SUITE_P(Cases, LockRegionLog,
                         ::testing::Values(LogCase{false, false, "LockAreaFill"},
                                           LogCase{false, true, "LockMaskFillWithTreshold"},
                                           LogCase{true, true, "LockAreaFillWithThresholdMaskOnly"},
                                           LogCase{true, false, nullptr}));

TEST(LockRegionGrowth, BadSeedsAndMissingMasksAreLoggedAndKeepTheRegion) {
    PaintCanvas c = CanvasFromArt({"##", "##"}, /*intoMask=*/true);
    c.useMaskLayerOnly = true;
    FloodFillTools::CreateAreaLockMask(0, 0, c);
    // A copy of the finished region, taken while the mask is still valid, to compare with after
    // the three rejected calls.
    const auto region = c.lockMaskPixels;
    platform::Log::ClearCapture();
    FloodFillTools::CreateAreaLockMask(5, 0, c);
    FloodFillTools::CreateAreaLockMask(0, -1, c);
    // Emptied last, because from here on a growth on the mask has nothing to read and even the
    // good seed (0, 0) must be refused.
    c.maskPixels.clear();
    FloodFillTools::CreateAreaLockMask(0, 0, c);
    EXPECT_EQ(c.lockMaskPixels, region);
    // One line for each refused call: x beyond the width of 2, a negative y and the empty mask.
    EXPECT_EQ(platform::Log::LineCount(), 3u);
}

}  // namespace
}  // namespace lacquerly
