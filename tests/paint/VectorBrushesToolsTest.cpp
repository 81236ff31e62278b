// Circular and patterned dabs, and lines of dabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/DabShape.h"
#include "nail_editor/paint/PixelOps.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "paint/CanvasFixture.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

const platform::Color32 kBackground = Rgba(10, 20, 30, 255);
const platform::Color32 kRedPaint = Rgba(255, 0, 0, 255);

// The disc by its definition: offsets from -r to r - 1 on both axes, dx^2 + dy^2 < r^2.
bool InDiscByDefinition(int dx, int dy, int r) {
    return dx >= -r && dx <= r - 1 && dy >= -r && dy <= r - 1 && dx * dx + dy * dy < r * r;
}

// The soft disc's coverage by its definition: whole within r - 1.5 of the centre, falling
// evenly to nothing at distance r.
double CoverageByDefinition(int dx, int dy, int r) {
    const double d = std::sqrt(double(dx * dx + dy * dy));
    return std::clamp((r - d) / 1.5, 0.0, 1.0);
}

// Each channel of `got` lies where painting `base` toward `paint` by `coverage` puts it,
// to within the rounding of 8-bit coverage.
::testing::AssertionResult BlendedBy(platform::Color32 got, platform::Color32 base, platform::Color32 paint,
                                     double coverage) {
    const int b[4] = {base.r, base.g, base.b, base.a}, p[4] = {paint.r, paint.g, paint.b, paint.a};
    const int g[4] = {got.r, got.g, got.b, got.a};
    for (int i = 0; i < 4; ++i) {
        const double want = b[i] + (p[i] - b[i]) * coverage;
        if (std::abs(g[i] - want) > 1.6)
            return ::testing::AssertionFailure() << Show(got) << " is not " << Show(base) << " painted " << coverage
                                                 << " of the way to " << Show(paint);
    }
    return ::testing::AssertionSuccess();
}

struct DiscCase {
    const char* name;
    int width, height, cx, cy, radius;
};

void PrintTo(const DiscCase& k, std::ostream* os) { *os << k.name; }

class DiscShape : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscShape, PaintsTheSoftDiscClippedToTheCanvas) {
    const DiscCase& k = GetParam();
    PaintCanvas c = MakeCanvas(k.width, k.height, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = k.radius;
    VectorBrushesTools::DrawCircle(k.cx, k.cy, c);
    int rim = 0;
    for (int y = 0; y < k.height; ++y)
        for (int x = 0; x < k.width; ++x) {
            const double coverage = k.radius > 0 ? CoverageByDefinition(x - k.cx, y - k.cy, k.radius) : 0.0;
            const platform::Color32 got = PixelAt(c, x, y);
            if (coverage == 0.0 || coverage == 1.0) {
                ASSERT_EQ(got, coverage == 1.0 ? kRedPaint : kBackground)
                    << k.name << ": pixel (" << x << ", " << y << ") " << (coverage == 1.0 ? "should" : "should not")
                    << " be painted whole";
                continue;
            }
            ASSERT_TRUE(InDiscByDefinition(x - k.cx, y - k.cy, k.radius)) << "the rim lies inside the disc";
            ASSERT_TRUE(BlendedBy(got, kBackground, kRedPaint, coverage))
                << k.name << ": rim pixel (" << x << ", " << y << ")";
            rim += got != kBackground;
        }
    if (k.radius >= 2 && PixelAt(c, std::clamp(k.cx, 0, k.width - 1), std::clamp(k.cy, 0, k.height - 1)) == kRedPaint) {
        EXPECT_GT(rim, 0) << k.name << ": the edge must be soft";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscShape,
                         ::testing::Values(DiscCase{"quarter disc at the bottom-left corner", 40, 40, 0, 0, 30},
                                           DiscCase{"whole disc inside", 70, 70, 35, 35, 30},
                                           DiscCase{"clipped at the top-right corner", 40, 40, 39, 39, 30},
                                           DiscCase{"centre off the canvas, left", 40, 40, -5, 20, 10},
                                           DiscCase{"centre off the canvas, above", 40, 40, 20, 45, 10},
                                           DiscCase{"radius one is a single faint pixel", 9, 9, 4, 4, 1},
                                           DiscCase{"radius two", 9, 9, 4, 4, 2},
                                           DiscCase{"odd radius", 30, 30, 15, 15, 7},
                                           DiscCase{"non-square canvas", 50, 12, 25, 6, 9},
                                           DiscCase{"large radius", 130, 130, 65, 65, 60},
                                           DiscCase{"zero radius paints nothing", 9, 9, 4, 4, 0},
                                           DiscCase{"negative radius paints nothing", 9, 9, 4, 4, -3},
                                           DiscCase{"far away paints nothing", 9, 9, 1000, -1000, 30}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DiscShape, RingAtDistanceThirtyStaysUnpaintedAndTheRimIsSoft) {
    PaintCanvas c = MakeCanvas(40, 40, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = 30;
    VectorBrushesTools::DrawCircle(0, 0, c);
    // Integer points at distance exactly 30; just inside them the rim, painted in part;
    // from 28.5 inwards the dab paints whole.
    const int ring[][2] = {{30, 0}, {0, 30}, {18, 24}, {24, 18}};
    for (const auto& p : ring) EXPECT_EQ(PixelAt(c, p[0], p[1]), kBackground) << "(" << p[0] << ", " << p[1] << ")";
    const int rim[][2] = {{29, 0}, {0, 29}, {17, 24}, {24, 17}};
    for (const auto& p : rim) {
        const platform::Color32 got = PixelAt(c, p[0], p[1]);
        EXPECT_TRUE(got != kBackground && got != kRedPaint) << "(" << p[0] << ", " << p[1] << ") " << Show(got);
    }
    const int whole[][2] = {{28, 0}, {0, 28}, {16, 23}, {23, 16}};
    for (const auto& p : whole) EXPECT_EQ(PixelAt(c, p[0], p[1]), kRedPaint) << "(" << p[0] << ", " << p[1] << ")";
}

// --- Lock region --------------------------------------------------------------------------

struct LockCase {
    const char* name;
    bool pattern;
    bool additive;
};

void PrintTo(const LockCase& k, std::ostream* os) { *os << k.name; }

class LockConfinement : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockConfinement, PixelsOutsideTheRegionNeverChange) {
    const LockCase& k = GetParam();
    PaintCanvas c = MakeCanvas(24, 24, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = 10;
    c.useAdditiveColors = k.additive;
    c.useLockArea = true;
    // A region with a hole and a ragged edge, so a span test cannot get away with rows.
    auto inside = [](int x, int y) { return x < 12 && !(x == 8 && y == 12) && (y % 3 != 0 || x < 6); };
    SetLockRegion(c, inside);
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(3, 2, [](int, int) { return Rgba(0, 200, 100, 255); }));
    const std::vector<std::uint8_t> before = c.pixels;
    if (k.pattern) VectorBrushesTools::DrawPatternCircle(12, 12, c);
    else VectorBrushesTools::DrawCircle(12, 12, c);
    int changedInside = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool changed = PixelAt(c, x, y) != PixelAt(before, 24, x, y);
            if (!inside(x, y)) {
                ASSERT_FALSE(changed) << k.name << ": (" << x << ", " << y << ") is outside the region";
            }
            changedInside += changed;
        }
    EXPECT_GT(changedInside, 20) << k.name << ": the dab should still paint inside the region";
}

INSTANTIATE_TEST_SUITE_P(Cases, LockConfinement,
                         ::testing::Values(LockCase{"solid", false, false}, LockCase{"solid additive", false, true},
                                           LockCase{"pattern", true, false}, LockCase{"pattern additive", true, true}));

TEST(LockConfinement, WithoutARegionAConfinedDabPaintsNothing) {
    PaintCanvas c = MakeCanvas(16, 16, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = 5;
    c.useLockArea = true;  // no region grown yet
    const auto before = c.pixels;
    VectorBrushesTools::DrawCircle(8, 8, c);
    EXPECT_EQ(c.pixels, before);
}

// --- Painting on black -------------------------------------------------------------------

struct BlackCase {
    const char* name;
    platform::Color32 centre;
    bool canDrawOnBlack;
    bool paints;
};

void PrintTo(const BlackCase& k, std::ostream* os) { *os << k.name; }

class DrawOnBlack : public ::testing::TestWithParam<BlackCase> {};

TEST_P(DrawOnBlack, OnlyAnOpaqueBlackCentreStopsTheDab) {
    const BlackCase& k = GetParam();
    for (bool pattern : {false, true}) {
        PaintCanvas c = MakeCanvas(16, 16, kBackground);
        c.paintColor = kRedPaint;
        c.brushSize = 4;
        c.canDrawOnBlack = k.canDrawOnBlack;
        SetPixel(c, 8, 8, k.centre);
        BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(1, 1, [](int, int) { return Rgba(0, 0, 255, 255); }));
        if (pattern) VectorBrushesTools::DrawPatternCircle(8, 8, c);
        else VectorBrushesTools::DrawCircle(8, 8, c);
        EXPECT_EQ(PixelAt(c, 9, 8) != kBackground, k.paints) << k.name << (pattern ? " (pattern dab)" : " (solid dab)");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawOnBlack,
                         ::testing::Values(BlackCase{"opaque black, refused", Rgba(0, 0, 0, 255), false, false},
                                           BlackCase{"opaque black, allowed", Rgba(0, 0, 0, 255), true, true},
                                           BlackCase{"transparent black is not black", Rgba(0, 0, 0, 0), false, true},
                                           BlackCase{"faintly opaque black is black", Rgba(0, 0, 0, 1), false, false},
                                           BlackCase{"near black is not black", Rgba(0, 0, 1, 255), false, true}));

// --- Blending ------------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    platform::Color32 canvas, paint;
    float strength;
    platform::Color32 expected;
};

void PrintTo(const BlendCase& k, std::ostream* os) { *os << k.name; }

class AdditiveDab : public ::testing::TestWithParam<BlendCase> {};

TEST_P(AdditiveDab, BlendsEachChannelAndTruncates) {
    const BlendCase& k = GetParam();
    PaintCanvas c = MakeCanvas(8, 8, k.canvas);
    c.useAdditiveColors = true;
    c.paintColor = k.paint;
    c.brushAlphaStrength = k.strength;
    c.brushSize = 2;
    VectorBrushesTools::DrawCircle(4, 4, c);
    EXPECT_EQ(PixelAt(c, 4, 4), k.expected) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdditiveDab,
    ::testing::Values(
        // f = 0.5 * 255 / 255: 0 -> 127.5 truncates to 127; 255 -> 127.5 down to 127.
        BlendCase{"half way truncates, up and down", Rgba(0, 255, 100, 255), Rgba(255, 0, 100, 255), 0.5f,
                  Rgba(127, 127, 100, 255)},
        // f = 0.5 * 51 / 255 = 0.1: 200 -> 180 exactly, alpha 255 -> 234.6 -> 234.
        BlendCase{"paint alpha scales the strength", Rgba(200, 200, 200, 255), Rgba(0, 0, 0, 51), 0.5f,
                  Rgba(180, 180, 180, 234)},
        BlendCase{"strength one replaces", Rgba(1, 2, 3, 4), Rgba(250, 251, 252, 255), 1.0f, Rgba(250, 251, 252, 255)},
        BlendCase{"strength zero keeps", Rgba(1, 2, 3, 4), Rgba(250, 251, 252, 255), 0.0f, Rgba(1, 2, 3, 4)},
        BlendCase{"strength above one stops at the colour", Rgba(0, 100, 200, 255), Rgba(255, 0, 100, 255), 3.0f,
                  Rgba(255, 0, 100, 255)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(AdditiveDab, RepeatedDabsKeepApproaching) {
    PaintCanvas c = MakeCanvas(8, 8, Rgba(0, 0, 0, 255));
    c.useAdditiveColors = true;
    c.paintColor = Rgba(255, 255, 255, 255);
    c.brushSize = 2;
    VectorBrushesTools::DrawCircle(4, 4, c);
    VectorBrushesTools::DrawCircle(4, 4, c);
    // 0 -> 127 -> trunc(127 + 128 * 0.5) = 191
    EXPECT_EQ(PixelAt(c, 4, 4).r, 191);
}

// Every channel value under an additive dab's whole middle, for many colours and factors,
// rows of many lengths and both lane widths: each byte is BlendChannel's (the middle goes by
// a per-channel line where one gives the same bytes, and by floats where none does).
TEST(AdditiveDab, TheWholeMiddleGivesBlendChannelsByteForEveryValue) {
    const float strengths[] = {0.05f, 0.1f, 0.3f, 0.35f, 0.5f, 0.6f, 0.77f, 1.0f};
    const std::uint8_t alphas[] = {255, 200, 128, 51, 17, 1};
    const platform::Color32 colours[] = {Rgba(250, 40, 90, 255), Rgba(0, 255, 7, 255), Rgba(128, 129, 3, 254),
                                         Rgba(255, 255, 255, 255)};
    for (bool wideLanes : {true, false}) {
        VectorBrushesTools::UseWideLanes(wideLanes);
        for (int width : {3, 8, 13, 16, 21, 37, 256}) {
            for (float strength : strengths)
                for (std::uint8_t alpha : alphas)
                    for (platform::Color32 colour : colours) {
                        PaintCanvas c = MakeCanvas(width, 4);
                        // Pixel x holds x (and 255 - x) in its channels, so the row holds every value.
                        for (int y = 0; y < 4; ++y)
                            for (int x = 0; x < width; ++x) {
                                const int v = (x * 256 / width + y * 61) % 256;
                                SetPixel(c, x, y, Rgba(v, 255 - v, (v * 7) % 256, v));
                            }
                        const std::vector<std::uint8_t> before = c.pixels;
                        c.useAdditiveColors = true;
                        colour.a = alpha;
                        c.paintColor = colour;
                        c.brushAlphaStrength = strength;
                        c.brushSize = 400;  // every pixel lies deep inside the disc
                        VectorBrushesTools::DrawCircle(width / 2, 2, c);
                        const float f = pixel_ops::ClampFactor(strength * static_cast<float>(alpha) / 255.0f);
                        const std::uint8_t target[4] = {colour.r, colour.g, colour.b, colour.a};
                        for (std::size_t i = 0; i < before.size(); ++i)
                            ASSERT_EQ(c.pixels[i], pixel_ops::BlendChannel(before[i], target[i % 4], f))
                                << (wideLanes ? "eight" : "four") << " lanes, width " << width << ", strength "
                                << strength << ", alpha " << int(alpha) << ", byte " << i;
                    }
        }
    }
    VectorBrushesTools::UseWideLanes(true);
}

// --- Patterns ------------------------------------------------------------------------------

TEST(PatternDab, AlphaAboveOneHundredPaintsAndOneHundredDoesNot) {
    PaintCanvas c = MakeCanvas(8, 8, kBackground);
    c.brushSize = 8;
    // A 2 x 1 pattern: left column alpha 100, right column alpha 101.
    BitmapBrushesTools::ReadCurrentCustomPattern(
        c, MakeTexture(2, 1, [](int x, int) { return x == 0 ? Rgba(1, 2, 3, 100) : Rgba(4, 5, 6, 101); }));
    VectorBrushesTools::DrawPatternCircle(4, 4, c);
    EXPECT_EQ(PixelAt(c, 4, 4), kBackground) << "alpha 100 must leave the canvas pixel";
    EXPECT_EQ(PixelAt(c, 5, 4), Rgba(4, 5, 6, 101)) << "alpha 101 replaces all four channels";
}

TEST(PatternDab, TilesFromTheCanvasCornerNotFromTheDab) {
    // A 3 x 2 pattern whose pixels are all different: pixel (x, y) of the canvas must show
    // pattern pixel (x mod 3, y mod 2) whichever dab painted it.
    auto patternColour = [](int x, int y) { return Rgba(40 * x + 1, 100 * y + 1, 7, 255); };
    const auto pattern = MakeTexture(3, 2, patternColour);
    for (auto centre : {std::pair{5, 5}, std::pair{6, 4}, std::pair{9, 10}}) {
        PaintCanvas c = MakeCanvas(16, 16, kBackground);
        c.brushSize = 4;
        BitmapBrushesTools::ReadCurrentCustomPattern(c, pattern);
        VectorBrushesTools::DrawPatternCircle(centre.first, centre.second, c);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double coverage = CoverageByDefinition(x - centre.first, y - centre.second, 4);
                if (coverage == 1.0) {
                    ASSERT_EQ(PixelAt(c, x, y), patternColour(x % 3, y % 2))
                        << "dab at (" << centre.first << ", " << centre.second << "), pixel (" << x << ", " << y << ")";
                } else if (coverage > 0.0) {
                    ASSERT_TRUE(BlendedBy(PixelAt(c, x, y), kBackground, patternColour(x % 3, y % 2), coverage))
                        << "the rim blends toward the pattern pixel under it: dab at (" << centre.first << ", "
                        << centre.second << "), pixel (" << x << ", " << y << ")";
                }
            }
    }
}

// The pattern is kept repeated across the canvas for the dabs; a pattern read after the
// last dab, even one of the same size, is the one the next dab paints.
TEST(PatternDab, ThePatternReadLastIsTheOnePainted) {
    PaintCanvas c = MakeCanvas(40, 40, kBackground);
    c.brushSize = 12;
    for (const platform::Color32 colour : {Rgba(200, 10, 10, 255), Rgba(10, 200, 10, 255), Rgba(10, 10, 200, 255)}) {
        BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(3, 2, [&](int, int) { return colour; }));
        VectorBrushesTools::DrawPatternCircle(20, 20, c);
        EXPECT_EQ(PixelAt(c, 20, 20), colour);
        EXPECT_EQ(PixelAt(c, 27, 18), colour);
    }
}

// A pattern that paints every pixel is copied; one read after it with a pixel too clear to
// paint must leave the canvas under that pixel, however it was painted before.
TEST(PatternDab, AClearPixelReadAfterAPatternThatPaintsEverywhereKeepsTheCanvas) {
    for (int radius : {6, 30}) {
        PaintCanvas c = MakeCanvas(80, 80, kBackground);
        c.brushSize = radius;
        BitmapBrushesTools::ReadCurrentCustomPattern(
            c, MakeTexture(4, 64, [](int, int) { return Rgba(200, 10, 10, 255); }));
        VectorBrushesTools::DrawPatternCircle(40, 40, c);
        ASSERT_EQ(PixelAt(c, 40, 40), Rgba(200, 10, 10, 255)) << "radius " << radius;
        c.pixels = MakeCanvas(80, 80, kBackground).pixels;
        BitmapBrushesTools::ReadCurrentCustomPattern(
            c, MakeTexture(4, 64, [](int x, int) { return x == 1 ? Rgba(9, 9, 9, 100) : Rgba(10, 200, 10, 255); }));
        VectorBrushesTools::DrawPatternCircle(40, 40, c);
        for (int x = 36; x <= 44; ++x) {
            ASSERT_EQ(PixelAt(c, x, 40), x % 4 == 1 ? kBackground : Rgba(10, 200, 10, 255))
                << "radius " << radius << ", pixel " << x;
            // On the rim too, a clear pattern pixel leaves the canvas as it was.
            const int rimY = 40 + radius - 1;
            if (x % 4 == 1) {
                ASSERT_EQ(PixelAt(c, x, rimY), kBackground) << "radius " << radius << ", rim pixel " << x;
            }
        }
    }
}

TEST(PatternDab, AdditiveBlendsByThePatternAlpha) {
    PaintCanvas c = MakeCanvas(4, 4, Rgba(0, 0, 0, 0));
    c.useAdditiveColors = true;
    c.brushAlphaStrength = 1.0f;
    c.brushSize = 4;
    // f = 1 * 51 / 255 = 0.2, from the pattern pixel's alpha, not the paint colour's.
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(1, 1, [](int, int) { return Rgba(255, 100, 0, 51); }));
    VectorBrushesTools::DrawPatternCircle(1, 1, c);
    const platform::Color32 p = PixelAt(c, 1, 1);
    EXPECT_EQ(p.r, 51) << "255 * 0.2";
    EXPECT_EQ(p.g, 20) << "100 * 0.2";
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.a, static_cast<int>(51.0f * (51.0f / 255.0f))) << "alpha blends toward the pattern's too";
}

TEST(PatternDab, WithoutAPatternImageLogsAndPaintsNothing) {
    PaintCanvas c = MakeCanvas(8, 8, kBackground);
    c.brushSize = 3;
    const auto before = c.pixels;
    platform::Log::ClearCapture();
    VectorBrushesTools::DrawPatternCircle(4, 4, c);
    EXPECT_EQ(c.pixels, before);
    EXPECT_TRUE(platform::Log::ContainsSubstring("pattern"));
}

// --- Strokes -------------------------------------------------------------------------------

// How much of column x a stroke covers: the sum over the column of each pixel's share of
// the way from `base` to the paint (red channel).
double CoveredHeight(const PaintCanvas& c, int x, platform::Color32 base, platform::Color32 paint) {
    double h = 0;
    for (int y = 0; y < c.texHeight; ++y) h += double(PixelAt(c, x, y).r - base.r) / double(paint.r - base.r);
    return h;
}

// A stroke as the engine paints one: begun, a first dab, then segments.
void PaintStroke(PaintCanvas& c, const std::vector<glm::vec2>& points, bool pattern = false) {
    VectorBrushesTools::BeginStroke(c);
    VectorBrushesTools::DrawStrokeDab(points.front(), pattern, c);
    for (std::size_t i = 1; i < points.size(); ++i)
        VectorBrushesTools::DrawStrokeSegment(points[i - 1], points[i], pattern, c);
}

struct SwipeCase {
    const char* name;
    int radius;
    std::vector<glm::vec2> points;  // one per frame
};

void PrintTo(const SwipeCase& k, std::ostream* os) { *os << k.name; }

class Swipe : public ::testing::TestWithParam<SwipeCase> {};

// A quick swipe (points far apart) is one even stroke: no gap, and its thickness along its
// length as steady as dabs a quarter radius apart allow.
TEST_P(Swipe, IsGapFreeAndEvenlyThick) {
    const SwipeCase& k = GetParam();
    PaintCanvas c = MakeCanvas(320, 160, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = k.radius;
    PaintStroke(c, k.points);
    const int x0 = int(k.points.front().x) + k.radius, x1 = int(k.points.back().x) - k.radius;
    double least = 1e9, most = 0;
    for (int x = x0; x <= x1; ++x) {
        const double h = CoveredHeight(c, x, kBackground, kRedPaint);
        least = std::min(least, h);
        most = std::max(most, h);
    }
    const double soft = 2.0 * k.radius - DabShape::kSoftRim;  // the disc's covered height
    EXPECT_GT(least, 0.97 * soft) << k.name << ": the stroke thins between dabs";
    EXPECT_LT(most - least, 0.02 * soft) << k.name << ": thickness from " << least << " to " << most;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Swipe,
    ::testing::Values(SwipeCase{"medium, two frames across", 30, {{20.5f, 80.5f}, {300.5f, 80.5f}}},
                      SwipeCase{
                          "small, uneven frames", 15, {{20.5f, 80.5f}, {23.0f, 80.5f}, {190.25f, 80.5f}, {300.5f, 80.5f}}},
                      SwipeCase{"large, sub-pixel points", 60, {{70.3f, 79.9f}, {250.8f, 80.2f}}},
                      // A column crosses a slanted stroke on a longer chord, the same at every x.
                      SwipeCase{"small, slanted, two frames", 15, {{30.5f, 40.5f}, {290.5f, 120.5f}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Through a dab's centre the stroke's rim is that dab's: overlapping dabs keep the highest
// coverage, never a sum that would harden the edge.
TEST(Swipe, OverlappingDabsKeepTheSoftRimOfOne) {
    PaintCanvas stroke = MakeCanvas(240, 40, kBackground), single = MakeCanvas(240, 40, kBackground);
    for (PaintCanvas* c : {&stroke, &single}) {
        c->paintColor = kRedPaint;
        c->brushSize = 10;
    }
    // Dabs every 2.5 pixels from 20 to 220 (index space): one lies on column 120.
    PaintStroke(stroke, {{20.5f, 20.5f}, {220.5f, 20.5f}});
    VectorBrushesTools::DrawCircle(120, 20, single);
    int rim = 0;
    for (int y = 0; y < 40; ++y) {
        // Each dab that comes closer takes the pixel the rest of the way: 8-bit steps may
        // round a unit apart from the single dab, a sum would be tens of units off.
        const platform::Color32 a = PixelAt(stroke, 120, y), b = PixelAt(single, 120, y);
        ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a), 3)
            << "row " << y << ": " << Show(a) << " in the stroke, " << Show(b) << " from one dab";
        rim += PixelAt(single, 120, y) != kBackground && PixelAt(single, 120, y) != kRedPaint;
    }
    EXPECT_GE(rim, 2) << "both edges are soft";
}

TEST(Swipe, ANewStrokeBlendsOverTheLastOnesRimWhileTheSameStrokeDoesNot) {
    PaintCanvas c = MakeCanvas(120, 40, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = 10;
    PaintStroke(c, {{20.5f, 20.5f}, {100.5f, 20.5f}});
    const auto once = c.pixels;
    VectorBrushesTools::DrawStrokeSegment({100.5f, 20.5f}, {20.5f, 20.5f}, false, c);
    EXPECT_EQ(c.pixels, once) << "going back over it within the stroke changes nothing";
    PaintStroke(c, {{20.5f, 20.5f}, {100.5f, 20.5f}});
    const platform::Color32 rim = PixelAt(c, 60, 29), before = PixelAt(once, 120, 60, 29);
    EXPECT_GT(rim.r, before.r) << "a second stroke paints the rim further";
}

TEST(Swipe, APointHeldStillPaintsAgainOnlyWhenAdditive) {
    for (bool additive : {false, true}) {
        PaintCanvas c = MakeCanvas(40, 40, kBackground);
        c.paintColor = kRedPaint;
        c.brushSize = 6;
        c.useAdditiveColors = additive;
        c.brushAlphaStrength = 0.5f;
        PaintStroke(c, {{20.5f, 20.5f}});
        const auto once = c.pixels;
        VectorBrushesTools::DrawStrokeSegment({20.5f, 20.5f}, {20.5f, 20.5f}, false, c);
        EXPECT_EQ(c.pixels != once, additive) << (additive ? "additive" : "not additive");
    }
}

TEST(Swipe, PatternStrokesRevealThePatternWithoutGaps) {
    PaintCanvas c = MakeCanvas(200, 60, kBackground);
    c.brushSize = 12;
    auto patternColour = [](int x, int y) { return Rgba(40 * x + 1, 100 * y + 1, 7, 255); };
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(3, 2, patternColour));
    PaintStroke(c, {{20.5f, 30.5f}, {180.5f, 30.5f}}, true);
    for (int x = 20; x <= 180; ++x)
        for (int y = 22; y <= 38; ++y) ASSERT_EQ(PixelAt(c, x, y), patternColour(x % 3, y % 2)) << x << ", " << y;
}

// --- Lines ---------------------------------------------------------------------------------

// The centres of the dabs of a horizontal line, read off the dabs' outermost row (offset
// r - 1), where each dab paints a short run (|dx| <= 7 for r = 30, 31; <= 8 for r = 34). The
// runs never touch for these radii, so each run is one dab.
std::vector<int> DabCentresAlongRow(const PaintCanvas& c, int row, platform::Color32 base) {
    std::vector<int> centres;
    int runStart = -1;
    for (int x = 0; x <= c.texWidth; ++x) {
        const bool painted = x < c.texWidth && PixelAt(c, x, row) != base;
        if (painted && runStart < 0) runStart = x;
        if (!painted && runStart >= 0) {
            centres.push_back((runStart + x - 1) / 2);
            runStart = -1;
        }
    }
    return centres;
}

struct LineCase {
    const char* name;
    int brushSize;
    glm::vec2 from, to;
    std::vector<int> centres;
};

void PrintTo(const LineCase& k, std::ostream* os) { *os << k.name; }

class LineSpacing : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSpacing, ADabEachTimeTheCountPassesHalfTheBrushSize) {
    const LineCase& k = GetParam();
    PaintCanvas c = MakeCanvas(160, 100, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = k.brushSize;
    VectorBrushesTools::DrawLine(k.from, k.to, c);
    EXPECT_EQ(DabCentresAlongRow(c, static_cast<int>(k.from.y) + k.brushSize - 1, kBackground), k.centres) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSpacing,
    ::testing::Values(
        LineCase{"100 pixels to the right: every 16th point", 30, {20, 50}, {120, 50}, {35, 51, 67, 83, 99, 115}},
        LineCase{"100 pixels to the left", 30, {120, 50}, {20, 50}, {25, 41, 57, 73, 89, 105}},
        LineCase{"fractions are truncated", 30, {20.9f, 50.7f}, {120.2f, 50.1f}, {35, 51, 67, 83, 99, 115}},
        LineCase{"odd size halves down: 31 / 2 = 15", 31, {20, 50}, {120, 50}, {35, 51, 67, 83, 99, 115}},
        LineCase{"size 34: every 18th point", 34, {20, 50}, {120, 50}, {37, 55, 73, 91, 109}},
        LineCase{"16 points: one dab, on the end point", 30, {20, 50}, {35, 50}, {35}},
        LineCase{"15 points: no dab", 30, {20, 50}, {34, 50}, {}},
        LineCase{"one point: no dab", 30, {20, 50}, {20, 50}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LineSpacing, VerticalAndDiagonalLinesCountEveryPoint) {
    // A vertical line's dabs read off the column at x + 29.
    PaintCanvas c = MakeCanvas(100, 160, kBackground);
    c.paintColor = kRedPaint;
    c.brushSize = 30;
    VectorBrushesTools::DrawLine({40, 20}, {40, 120}, c);
    std::vector<int> centres;
    int runStart = -1;
    for (int y = 0; y <= 160; ++y) {
        const bool painted = y < 160 && PixelAt(c, 69, y) != kBackground;
        if (painted && runStart < 0) runStart = y;
        if (!painted && runStart >= 0) centres.push_back((runStart + y - 1) / 2), runStart = -1;
    }
    EXPECT_EQ(centres, (std::vector<int>{35, 51, 67, 83, 99, 115}));

    // A diagonal walk steps both axes at once, 21 points: the only dab is at (15, 15), whose
    // top row is y = 44 from x = 8 to 22.
    PaintCanvas d = MakeCanvas(64, 64, kBackground);
    d.paintColor = kRedPaint;
    d.brushSize = 30;
    VectorBrushesTools::DrawLine({0, 0}, {20, 20}, d);
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(PixelAt(d, x, 44) != kBackground, x >= 8 && x <= 22) << "row 44, x = " << x;
        EXPECT_EQ(PixelAt(d, x, 45), kBackground) << "row 45, x = " << x;
    }
}

TEST(LineSpacing, PatternLineUsesPatternDabs) {
    PaintCanvas c = MakeCanvas(160, 100, kBackground);
    c.brushSize = 30;
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(1, 1, [](int, int) { return Rgba(9, 9, 9, 255); }));
    VectorBrushesTools::DrawLineWithPattern({20, 50}, {120, 50}, c);
    EXPECT_EQ(DabCentresAlongRow(c, 79, kBackground), (std::vector<int>{35, 51, 67, 83, 99, 115}));
    EXPECT_EQ(PixelAt(c, 35, 50), Rgba(9, 9, 9, 255));
}

// --- The two ways a dab is painted -------------------------------------------------------------
// A dab wholly on the canvas and inside whole runs of the lock region takes a quicker way
// (each row's middle filled, then the rim four pixels at a time); any other takes the
// general one, row by row over the runs. Both must paint the same pixels.

enum class DabKind { Single, Stroke, Additive, Pattern, PatternSingle };
enum class Region { None, Whole, Disc };

struct PathCase {
    const char* name;
    DabKind kind;
    Region region;
    int radius;
    float fractionX, fractionY;     // the stroke point's offset within its pixel
    int patternHeight = 3;          // taller than the dab: its rows pass the pattern's last row once
    bool everyPixelPaints = false;  // no pattern pixel too clear to paint: rows are copied
};

void PrintTo(const PathCase& k, std::ostream* os) { *os << k.name; }

class DabPaths : public ::testing::TestWithParam<PathCase> {};

// A canvas whose pixels all differ, so that a blend read from the wrong pixel shows.
PaintCanvas GradientCanvas(int w, int h) {
    PaintCanvas c = MakeCanvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(c, x, y, Rgba((x * 7 + y * 3) % 256, (x * 3 + y * 11) % 256, (x + y) % 256, 128 + (x * y) % 128));
    return c;
}

TEST_P(DabPaths, TheQuickWayPaintsWhatTheGeneralWayPaints) {
    const PathCase& k = GetParam();
    const int r = k.radius, cx = r + 6, cy = r + 6, h = 2 * r + 12;
    const int subX = int(k.fractionX * 4), subY = int(k.fractionY * 4);
    const DabShape& shape = DabShape::For(r, subX, subY);
    // The wide canvas holds the dab and everything its rim's fours reach; the narrow ones
    // end just past the disc, so that the fours would leave them and the general way runs.
    const int wide = 2 * r + 40;
    const auto pattern = MakeTexture(5, k.patternHeight, [&](int x, int y) {
        return Rgba(30 * x + 5, (60 * y + 9) % 256, 200, x == 2 && !k.everyPixelPaints ? 90 : 230 - 20 * y % 100);
    });
    auto paint = [&](int width) {
        PaintCanvas c = GradientCanvas(width, h);
        c.brushSize = r;
        c.paintColor = Rgba(250, 40, 90, 200);
        c.useAdditiveColors = k.kind == DabKind::Additive;
        c.brushAlphaStrength = 0.6f;
        if (k.kind == DabKind::Pattern || k.kind == DabKind::PatternSingle)
            BitmapBrushesTools::ReadCurrentCustomPattern(c, pattern);
        if (k.region != Region::None) {
            c.useLockArea = true;
            // The disc region's rows hold the dab's rows, its bounding box does not.
            SetLockRegion(c, [&](int x, int y) {
                return k.region == Region::Whole || (x - cx) * (x - cx) + (y - cy) * (y - cy) < (r + 1) * (r + 1);
            });
        }
        const glm::vec2 point{float(cx) + 0.5f + k.fractionX, float(cy) + 0.5f + k.fractionY};
        if (k.kind == DabKind::Single) {
            VectorBrushesTools::DrawCircle(cx, cy, c);
        } else if (k.kind == DabKind::PatternSingle) {
            VectorBrushesTools::DrawPatternCircle(cx, cy, c);
        } else {
            // Down and up again over the dab's own place: later dabs meet the earlier ones' rim.
            PaintStroke(c, {point, point + glm::vec2(0.0f, 2.25f), point - glm::vec2(0.0f, 1.5f)},
                        k.kind == DabKind::Pattern);
        }
        return c;
    };
    // Both lane widths, each way against the general one.
    for (bool wideLanes : {true, false}) {
        VectorBrushesTools::UseWideLanes(wideLanes);
        const char* lanes = wideLanes ? "eight lanes" : "four lanes";
        const PaintCanvas quick = paint(wide);
        ASSERT_LT(cx + std::max(shape.maxHi, shape.foursHi), wide);
        int compared = 0;
        for (int extra = 0; extra <= 2; ++extra) {
            const int narrow = cx + shape.maxHi + 1 + extra;
            if (cx + shape.foursHi < narrow) continue;  // the quick way would still fit
            const PaintCanvas general = paint(narrow);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < narrow; ++x)
                    ASSERT_EQ(PixelAt(general, x, y), PixelAt(quick, x, y))
                        << k.name << ", " << lanes << ", canvas " << narrow << " wide: pixel (" << x << ", " << y << ")";
            ++compared;
        }
        EXPECT_GT(compared, 0) << k.name << ": no canvas made the general way run";
        EXPECT_NE(quick.pixels, GradientCanvas(wide, h).pixels) << k.name << ": the dab painted";
    }
    VectorBrushesTools::UseWideLanes(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DabPaths,
    ::testing::Values(
        PathCase{"single dab, radius 1", DabKind::Single, Region::None, 1, 0, 0},
        PathCase{"single dab, radius 2", DabKind::Single, Region::None, 2, 0, 0},
        PathCase{"single dab, radius 7", DabKind::Single, Region::None, 7, 0, 0},
        PathCase{"single dab, radius 30, whole region", DabKind::Single, Region::Whole, 30, 0, 0},
        PathCase{"single dab, radius 60, disc region", DabKind::Single, Region::Disc, 60, 0, 0},
        PathCase{"stroke, radius 3, quarter offsets", DabKind::Stroke, Region::None, 3, 0.25f, 0.75f},
        PathCase{"stroke, radius 15, half offsets", DabKind::Stroke, Region::Whole, 15, 0.5f, 0.5f},
        PathCase{"stroke, radius 30, disc region", DabKind::Stroke, Region::Disc, 30, 0.75f, 0.25f},
        PathCase{"additive, radius 9", DabKind::Additive, Region::None, 9, 0.25f, 0},
        PathCase{"additive, radius 30, disc region", DabKind::Additive, Region::Disc, 30, 0.5f, 0.75f},
        PathCase{"pattern, radius 11", DabKind::Pattern, Region::None, 11, 0.75f, 0.5f},
        PathCase{"pattern, radius 30, whole region", DabKind::Pattern, Region::Whole, 30, 0, 0.25f},
        PathCase{"single pattern dab, radius 2", DabKind::PatternSingle, Region::None, 2, 0, 0},
        PathCase{"single pattern dab, radius 13", DabKind::PatternSingle, Region::None, 13, 0, 0},
        PathCase{"single pattern dab, radius 30, whole region", DabKind::PatternSingle, Region::Whole, 30, 0, 0},
        PathCase{"single pattern dab, radius 60, disc region", DabKind::PatternSingle, Region::Disc, 60, 0, 0},
        PathCase{"single pattern dab, radius 2, a taller pattern", DabKind::PatternSingle, Region::None, 2, 0, 0, 9},
        PathCase{"single pattern dab, radius 7, a taller pattern", DabKind::PatternSingle, Region::Whole, 7, 0, 0, 20},
        PathCase{"single pattern dab, radius 30, a taller pattern", DabKind::PatternSingle, Region::Whole, 30, 0, 0, 64},
        PathCase{"single dab of a pattern that paints everywhere, radius 2", DabKind::PatternSingle, Region::None, 2, 0,
                 0, 3, true},
        PathCase{"single dab of a pattern that paints everywhere, radius 13", DabKind::PatternSingle, Region::None, 13,
                 0, 0, 3, true},
        PathCase{"single dab of a pattern that paints everywhere, radius 30", DabKind::PatternSingle, Region::Whole, 30,
                 0, 0, 64, true},
        PathCase{"single dab of a pattern that paints everywhere, radius 60", DabKind::PatternSingle, Region::Disc, 60,
                 0, 0, 3, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- Change tracking ------------------------------------------------------------------------

TEST(ChangedRect, CoversTheDabClippedToTheCanvas) {
    PaintCanvas c = MakeCanvas(40, 40, kBackground);
    c.brushSize = 5;
    VectorBrushesTools::DrawCircle(2, 20, c);
    const platform::PixelRect r = c.TakeChangedRect();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 7) << "x from 0 to 2 + 4";
    EXPECT_EQ(r.y, 16);
    EXPECT_EQ(r.height, 9) << "y from 16 to 24";
    EXPECT_TRUE(c.TakeChangedRect().Empty()) << "taking the rectangle forgets it";
}

}  // namespace
}  // namespace lacquerly
