// Image stamps, and reading stamp and pattern images into bytes.
#include <gtest/gtest.h>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "paint/CanvasFixture.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

// Grey with alpha 200, a value that no stamp, pattern or paint colour in these tests uses, so a
// full four-channel comparison tells an untouched pixel from a painted one.
const platform::Color32 kBase = Rgba(100, 100, 100, 200);

// The image must be in place before the read, because the read fills customBrushBytes and the size
// fields from customBrush. A test that wants other sizes has to set them after this call.
void UseStamp(PaintCanvas& c, platform::TexturePtr image) {
    c.customBrush = std::move(image);
    BitmapBrushesTools::ReadCurrentCustomBrush(c);
}

TEST(ReadCurrentCustomBrush, ReadsSizeHalfWidthAndBytesRowByRow) {
    PaintCanvas c;
    // 5 x 2, not square: a wrong row length would mix the rows up.
    UseStamp(c, MakeTexture(5, 2, [](int x, int y) { return Rgba(x, y, 0, 255); }));
    EXPECT_EQ(c.customBrushWidth, 5);
    EXPECT_EQ(c.customBrushHeight, 2);
    // Half of 5 is rounded down. Stamping subtracts this half from the given point to find the
    // image's left edge, so the rounding decides where odd-sized images land.
    EXPECT_EQ(c.customBrushWidthHalf, 2);
    // Four bytes per pixel make 40. This is an ASSERT because the pixel read below indexes the
    // vector without a bounds check.
    ASSERT_EQ(c.customBrushBytes.size(), 5u * 2u * 4u);
    // Pixel (3, 1) starts at byte (1 * 5 + 3) * 4 = 32. With a row length of 2 the same lookup
    // would start at byte 20, which belongs to pixel (0, 1).
    EXPECT_EQ(PixelAt(c.customBrushBytes, 5, 3, 1), Rgba(3, 1, 0, 255));
}

TEST(ReadCurrentCustomBrush, RgbImagesReadAsOpaque) {
    PaintCanvas c;
    auto rgb = std::make_shared<platform::Texture2D>(2, 1, platform::TextureFormat::RGB24);
    // Three bytes per pixel and no alpha, so the read has to widen each pixel to four bytes and
    // supply 255. Copying the bytes unchanged would shift every pixel after the first.
    rgb->RawData() = {1, 2, 3, 4, 5, 6};
    UseStamp(c, rgb);
    EXPECT_EQ(PixelAt(c.customBrushBytes, 2, 1, 0), Rgba(4, 5, 6, 255));
}

TEST(ReadCurrentCustomPattern, KeepsTheTextureAndItsSize) {
    PaintCanvas c;
    auto pattern = MakeTexture(3, 7, [](int x, int y) { return Rgba(x, y, 1, 255); });
    BitmapBrushesTools::ReadCurrentCustomPattern(c, pattern);
    // Compares the pointers, so the canvas must hold this very texture and not an equal copy.
    EXPECT_EQ(c.pattenTexture, pattern);
    EXPECT_EQ(c.customPatternWidth, 3);
    EXPECT_EQ(c.customPatternHeight, 7);
    // The last pixel of the pattern: byte (6 * 3 + 2) * 4 = 80 of 84. It is right only if all
    // seven rows were read at the correct row length.
    EXPECT_EQ(PixelAt(c.patternBrushBytes, 3, 2, 6), Rgba(2, 6, 1, 255));
}

TEST(DrawCustomBrush2, LaysTheImageWithItsBottomLeftAtHalfItsSizeBelowTheCentre) {
    PaintCanvas c = MakeCanvas(12, 12, kBase);
    c.brushMode = BrushProperties::Simple;
    c.useCustomBrushAlpha = false;
    // 3 x 2 image, every pixel different; stamped at (5, 5): corner at (5 - 1, 5 - 1).
    auto colour = [](int x, int y) { return Rgba(10 * x + 1, 10 * y + 1, 0, 255); };
    UseStamp(c, MakeTexture(3, 2, colour));
    BitmapBrushesTools::DrawCustomBrush2(5, 5, c);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Halves of 3 and 2 both round to 1, so the image covers columns 4 to 6 and rows 4 to
            // 5. The other 138 pixels must keep the base colour, which also catches a stamp that
            // is one pixel too large.
            const bool under = x >= 4 && x < 7 && y >= 4 && y < 6;
            ASSERT_EQ(PixelAt(c, x, y), under ? colour(x - 4, y - 4) : kBase) << "(" << x << ", " << y << ")";
        }
}

TEST(DrawCustomBrush2, StickerAlphaOneHundredLeavesTheCanvasAndOneHundredOneReplacesIt) {
    // The sticker set-up: Simple, not additive, with brush alpha.
    PaintCanvas c = MakeCanvas(4, 4, kBase);
    c.brushMode = BrushProperties::Simple;
    c.useCustomBrushAlpha = true;
    UseStamp(c, MakeTexture(4, 1, [](int x, int) {
                 // The two middle values sit on either side of the cut-off. Half of width 4 is 2
                 // and half of height 1 is 0, so stamping at (2, 0) puts image pixel x on canvas
                 // pixel x.
                 const int alpha[] = {0, 100, 101, 255};
                 return Rgba(1, 2, 3, alpha[x]);
             }));
    BitmapBrushesTools::DrawCustomBrush2(2, 0, c);
    EXPECT_EQ(PixelAt(c, 0, 0), kBase) << "alpha 0";
    EXPECT_EQ(PixelAt(c, 1, 0), kBase) << "alpha 100";
    EXPECT_EQ(PixelAt(c, 2, 0), Rgba(1, 2, 3, 101)) << "alpha 101 replaces, alpha included";
    EXPECT_EQ(PixelAt(c, 3, 0), Rgba(1, 2, 3, 255));
}

// One brush pixel of alpha 128 stamped on one canvas pixel, for every brush mode.
struct ModeCase {
    const char* name;
    BrushProperties mode;
    // Blends towards the mode's colour by a factor f instead of replacing the canvas pixel.
    bool additive;
    // For additive cases, chooses whether f comes from the stamp pixel's alpha or from
    // brushAlphaStrength times the paint colour's alpha.
    bool brushAlpha;
    // Blended channels, alpha included, are cut to whole numbers, not rounded. For simple additive
    // with brush alpha, green is 100 + (60 - 100) * 0.50196 = 79.9, stored as 79, and alpha is 255
    // + (128 - 255) * 0.50196 = 191.25, stored as 191.
    platform::Color32 expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const ModeCase& k, std::ostream* os) { *os << k.name; }

class StampModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StampModes, PaintTheTableColour) {
    const ModeCase& k = GetParam();
    // The colour channels all differ, so a swapped or skipped channel changes the result.
    PaintCanvas c = MakeCanvas(1, 1, Rgba(0, 100, 200, 255));
    c.brushMode = k.mode;
    c.useAdditiveColors = k.additive;
    c.useCustomBrushAlpha = k.brushAlpha;
    c.paintColor = Rgba(200, 0, 0, 102);  // with strength 0.5: fixed factor 0.2
    c.clearColor = Rgba(255, 255, 255, 255);
    c.brushAlphaStrength = 0.5f;
    // Alpha 128 is above the cut-off of 100, so the non-additive cases with brush alpha do paint.
    UseStamp(c, MakeTexture(1, 1, [](int, int) { return Rgba(50, 60, 70, 128); }));
    // Loaded for all modes, although only the pattern cases expect its colour. The other cases
    // thereby show that a loaded pattern does not leak into them.
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(1, 1, [](int, int) { return Rgba(9, 8, 7, 6); }));
    BitmapBrushesTools::DrawCustomBrush2(0, 0, c);
    EXPECT_EQ(PixelAt(c, 0, 0), k.expected) << k.name;
}

// Additive with brush alpha: f = 128 / 255 = 0.50196; without: f = 0.5 * 102 / 255 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StampModes,
    ::testing::Values(
        ModeCase{"clear", BrushProperties::Clear, false, true, Rgba(255, 255, 255, 255)},
        ModeCase{"clear without brush alpha", BrushProperties::Clear, false, false, Rgba(255, 255, 255, 255)},
        ModeCase{"clear additive, brush alpha", BrushProperties::Clear, true, true, Rgba(128, 177, 227, 255)},
        ModeCase{"clear additive, fixed factor", BrushProperties::Clear, true, false, Rgba(51, 131, 211, 255)},
        ModeCase{"default", BrushProperties::Default, false, true, Rgba(200, 0, 0, 102)},
        ModeCase{"default without brush alpha", BrushProperties::Default, false, false, Rgba(200, 0, 0, 102)},
        ModeCase{"default additive, brush alpha", BrushProperties::Default, true, true, Rgba(100, 49, 99, 178)},
        ModeCase{"default additive, fixed factor", BrushProperties::Default, true, false, Rgba(40, 80, 160, 224)},
        ModeCase{"simple with brush alpha", BrushProperties::Simple, false, true, Rgba(50, 60, 70, 128)},
        ModeCase{"simple without brush alpha", BrushProperties::Simple, false, false, Rgba(50, 60, 70, 128)},
        ModeCase{"simple additive, brush alpha", BrushProperties::Simple, true, true, Rgba(25, 79, 134, 191)},
        ModeCase{"simple additive, fixed factor", BrushProperties::Simple, true, false, Rgba(10, 92, 174, 229)},
        ModeCase{"pattern", BrushProperties::Pattern, false, true, Rgba(9, 8, 7, 6)},
        ModeCase{"pattern without brush alpha", BrushProperties::Pattern, false, false, Rgba(9, 8, 7, 6)},
        ModeCase{"pattern additive, brush alpha", BrushProperties::Pattern, true, true, Rgba(4, 53, 103, 130)},
        ModeCase{"pattern additive, fixed factor", BrushProperties::Pattern, true, false, Rgba(1, 81, 161, 205)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DrawCustomBrush2, SimpleWithoutBrushAlphaStillSkipsTransparentPixels) {
    PaintCanvas c = MakeCanvas(2, 1, kBase);
    c.brushMode = BrushProperties::Simple;
    c.useCustomBrushAlpha = false;
    // Alpha 1 is far below the cut-off of 100, so its replacing the canvas shows that the cut-off
    // applies only with brush alpha, while the skip at alpha 0 applies either way.
    UseStamp(c, MakeTexture(2, 1, [](int x, int) { return x == 0 ? Rgba(1, 1, 1, 0) : Rgba(2, 2, 2, 1); }));
    BitmapBrushesTools::DrawCustomBrush2(1, 0, c);
    EXPECT_EQ(PixelAt(c, 0, 0), kBase) << "alpha 0 is always skipped";
    EXPECT_EQ(PixelAt(c, 1, 0), Rgba(2, 2, 2, 1)) << "alpha 1 replaces without brush alpha";
}

TEST(DrawCustomBrush2, OpaqueBlackCanvasPixelsAreSkippedOneByOne) {
    PaintCanvas c = MakeCanvas(3, 1, kBase);
    c.brushMode = BrushProperties::Default;
    c.paintColor = Rgba(255, 0, 0, 255);
    c.canDrawOnBlack = false;
    // Alpha is what separates the two black pixels: (0, 0, 0, 255) is protected and (0, 0, 0, 0)
    // is not. One stamp covers both and a grey pixel, so the check has to be made per pixel and
    // not once per stamp.
    SetPixel(c, 0, 0, Rgba(0, 0, 0, 255));
    SetPixel(c, 1, 0, Rgba(0, 0, 0, 0));
    UseStamp(c, MakeTexture(3, 1, [](int, int) { return Rgba(1, 1, 1, 255); }));
    BitmapBrushesTools::DrawCustomBrush2(1, 0, c);
    EXPECT_EQ(PixelAt(c, 0, 0), Rgba(0, 0, 0, 255)) << "opaque black stays";
    EXPECT_EQ(PixelAt(c, 1, 0), Rgba(255, 0, 0, 255)) << "transparent black is painted";
    EXPECT_EQ(PixelAt(c, 2, 0), Rgba(255, 0, 0, 255));
}

TEST(DrawCustomBrush2, StaysInsideTheLockRegion) {
    PaintCanvas c = MakeCanvas(8, 8, kBase);
    c.brushMode = BrushProperties::Default;
    c.paintColor = Rgba(255, 0, 0, 255);
    c.useLockArea = true;
    // A checkerboard, so side-by-side pixels always differ. A stamp that tested the region once
    // per row or once per image would paint a wrong pixel.
    auto inside = [](int x, int y) { return (x + y) % 2 == 0; };
    // Needs the canvas size to be set already, since the region's array is sized from it.
    SetLockRegion(c, inside);
    UseStamp(c, MakeTexture(8, 8, [](int, int) { return Rgba(1, 1, 1, 255); }));
    // Half of 8 is 4, so the image covers the whole canvas and the region alone limits the paint.
    // Default mode takes its colour from paintColor, so the image's own (1, 1, 1) must not appear.
    BitmapBrushesTools::DrawCustomBrush2(4, 4, c);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(PixelAt(c, x, y), inside(x, y) ? Rgba(255, 0, 0, 255) : kBase) << "(" << x << ", " << y << ")";
}

TEST(DrawCustomBrush2, PatternModeTilesFromTheCanvasCorner) {
    PaintCanvas c = MakeCanvas(6, 6, kBase);
    c.brushMode = BrushProperties::Pattern;
    auto pattern = [](int x, int y) { return Rgba(x + 1, y + 1, 0, 255); };
    BitmapBrushesTools::ReadCurrentCustomPattern(c, MakeTexture(2, 3, pattern));
    UseStamp(c, MakeTexture(3, 3, [](int, int) { return Rgba(1, 1, 1, 255); }));
    BitmapBrushesTools::DrawCustomBrush2(4, 3, c);  // covers x 3..5, y 2..4
    // The tile is chosen by canvas position: pixel (3, 2) shows pattern pixel (1, 2). Tiling from
    // the stamp's corner would show (0, 0) there, and patterns of neighbouring stamps would not
    // join up.
    for (int y = 2; y <= 4; ++y)
        for (int x = 3; x <= 5; ++x) ASSERT_EQ(PixelAt(c, x, y), pattern(x % 2, y % 3)) << "(" << x << ", " << y << ")";
}

TEST(DrawCustomBrush2, ClipsAtEveryEdgeOfTheCanvas) {
    const auto image = MakeTexture(5, 5, [](int x, int y) { return Rgba(x, y, 9, 255); });
    // With half size 2, (0, 0) loses two columns and two rows, (9, 9) keeps a 3 x 3 corner, (-2,
    // 5) keeps one column and (5, 11) one row. The last two miss the canvas entirely and must
    // change nothing.
    for (auto at : {std::pair{0, 0}, std::pair{9, 9}, std::pair{-2, 5}, std::pair{5, 11}, std::pair{-3, -3},
                    std::pair{100, 100}}) {
        // A fresh canvas per position keeps one stamp's paint out of the next comparison.
        PaintCanvas c = MakeCanvas(10, 10, kBase);
        c.brushMode = BrushProperties::Simple;
        UseStamp(c, image);
        BitmapBrushesTools::DrawCustomBrush2(at.first, at.second, c);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Canvas position turned back into image position. For the stamp at (0, 0), canvas
                // pixel (0, 0) must show image pixel (2, 2), so clipping has to skip source pixels
                // too and not just move the image inwards.
                const int i = x - (at.first - 2), j = y - (at.second - 2);
                const bool under = i >= 0 && i < 5 && j >= 0 && j < 5;
                ASSERT_EQ(PixelAt(c, x, y), under ? Rgba(i, j, 9, 255) : kBase)
                    << "stamp at (" << at.first << ", " << at.second << "), pixel (" << x << ", " << y << ")";
            }
    }
}

TEST(DrawCustomBrush2, SizesThatDisagreeWithTheBytesPaintNothing) {
    PaintCanvas c = MakeCanvas(8, 8, kBase);
    c.brushMode = BrushProperties::Simple;
    UseStamp(c, MakeTexture(4, 4, [](int, int) { return Rgba(1, 1, 1, 255); }));
    // As a vector brush leaves them: its 30 x 33 over a 4 x 4 image.
    c.customBrushWidth = 33;
    // These sizes call for 33 * 30 * 4 = 3960 bytes while the image supplied 64. Drawing must
    // notice this before it reads past the end.
    c.customBrushHeight = 30;
    const auto before = c.pixels;
    // Emptied just before the draw, so the message found below can only come from it.
    platform::Log::ClearCapture();
    BitmapBrushesTools::DrawCustomBrush2(4, 4, c);
    EXPECT_EQ(c.pixels, before);
    EXPECT_TRUE(platform::Log::ContainsSubstring("stamp"));
}

}  // namespace
}  // namespace lacquerly
