// Glitter that glints: sparkle points twinkle over the glittered parts of the nail and only
// there, come and go as the glitter is painted over and back, and never touch the canvas.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "nail_editor/GlitterGlints.h"
#include "nail_editor/NailSceneFixture.h"
#include "support/GlintCheck.h"

namespace lacquerly::testing {
namespace {

// --- Which points count as glittered ---------------------------------------------------------

// An 8 x 8 tile of distinct opaque pixels, but for column 5, which is too faint to be laid.
platform::TexturePtr TestTile() {
    auto tile = std::make_shared<platform::Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile->SetPixel(
                x, y, {std::uint8_t(20 + x * 25), std::uint8_t(30 + y * 25), 200, std::uint8_t(x == 5 ? 80 : 255)});
    tile->Apply();
    return tile;
}

// A 64 x 64 canvas, laid from the tile where x < glitterTo (where the tile lets the brush),
// plain elsewhere.
std::vector<std::uint8_t> HalfLaid(const platform::Texture2D& tile, int glitterTo) {
    std::vector<std::uint8_t> canvas(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            platform::Color32 c{90, 90, 90, 255};
            const platform::Color32 t = tile.GetPixel(x % 8, y % 8);
            if (x < glitterTo && t.a > 100) c = t;
            const std::size_t i = (std::size_t(y) * 64 + x) * 4;
            canvas[i] = c.r, canvas[i + 1] = c.g, canvas[i + 2] = c.b, canvas[i + 3] = c.a;
        }
    return canvas;
}

struct PointsCase {
    const char* what;
    int glitterTo;  // the canvas is laid from the tile left of this column
    int reach;
    bool withTile;
    int lastX;  // -1: no point at all
};
class GlitteredPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(GlitteredPoints, AreLaidFromATileWithGlitterAllAroundThem) {
    const PointsCase& c = GetParam();
    const platform::TexturePtr tile = TestTile();
    const std::vector<std::uint8_t> canvas = HalfLaid(*tile, c.glitterTo);
    std::vector<platform::TexturePtr> tiles;
    if (c.withTile) tiles.push_back(tile);
    const auto points = GlitterGlints::GlitteredPoints(canvas, 64, 64, tiles, 1, c.reach);
    if (c.lastX < 0) {
        EXPECT_TRUE(points.empty()) << c.what;
        return;
    }
    ASSERT_FALSE(points.empty()) << c.what;
    int lastX = -1;
    for (glm::ivec2 p : points) {
        ASSERT_TRUE(LaidFromTile(canvas, 64, p.x, p.y, *tile)) << c.what << ": (" << p.x << ", " << p.y << ")";
        EXPECT_NE(p.x % 8, 5) << c.what << ": the faint column is never laid";
        for (int dx : {-c.reach, c.reach})
            EXPECT_TRUE(LaidFromTile(canvas, 64, p.x + dx, p.y, *tile)) << c.what << ": glitter a reach away";
        lastX = std::max(lastX, p.x);
    }
    EXPECT_EQ(lastX, c.lastX) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlitteredPoints,
                         // Reach 4: column 27 would do but for its diagonal neighbour in the faint column 29.
                         ::testing::Values(PointsCase{"glitter left of column 32, reach 4", 32, 4, true, 26},
                                           PointsCase{"reach 0: up to the glitter's edge", 32, 0, true, 31},
                                           PointsCase{"reach 6", 32, 6, true, 25},
                                           PointsCase{"no glitter on the canvas", 0, 4, true, -1},
                                           PointsCase{"no tile to compare with", 32, 4, false, -1}));

// Glitter that a narrower shape hides (painted under another shape) never glints: every
// point and the glitter around it lie where the shape is opaque.
TEST(GlitteredPointsInAShape, LieWhereTheShapeIsOpaque) {
    const platform::TexturePtr tile = TestTile();
    const std::vector<std::uint8_t> canvas = HalfLaid(*tile, 64);
    std::vector<std::uint8_t> shape(canvas.size(), 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 20; ++x) shape[(std::size_t(y) * 64 + x) * 4 + 3] = x == 19 ? 254 : 255;
    const auto points = GlitterGlints::GlitteredPoints(canvas, 64, 64, {tile}, 1, 4, &shape);
    ASSERT_FALSE(points.empty());
    for (glm::ivec2 p : points) EXPECT_LE(p.x + 4, 18) << "(" << p.x << ", " << p.y << ") with its reach off the shape";
    EXPECT_GT(GlitterGlints::GlitteredPoints(canvas, 64, 64, {tile}, 1, 4).size(), 2 * points.size())
        << "without the shape the whole canvas glints";
}

// A thin glint's point needs glitter only near it, but its whole arm's reach on the shape.
TEST(GlitteredPointsInAShape, AThinGlintsArmsReachStaysOnTheShape) {
    const platform::TexturePtr tile = TestTile();
    const std::vector<std::uint8_t> canvas = HalfLaid(*tile, 64);
    std::vector<std::uint8_t> shape(canvas.size(), 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 20; ++x) shape[(std::size_t(y) * 64 + x) * 4 + 3] = 255;
    const auto points = GlitterGlints::GlitteredPoints(canvas, 64, 64, {tile}, 1, 1, &shape, 7);
    ASSERT_FALSE(points.empty());
    int lastX = 0;
    for (glm::ivec2 p : points) {
        EXPECT_LE(p.x + 7, 19) << "(" << p.x << ", " << p.y << ") with an arm off the shape";
        EXPECT_GE(p.y, 7) << "an arm below the canvas";
        lastX = std::max(lastX, p.x);
    }
    EXPECT_GE(lastX, 11) << "the glitter around the point reaches only one pixel";
}

// --- In the nail scene ------------------------------------------------------------------------

class NailGlints : public NailScene {
protected:
    static const GlitterGlints& Glints() { return *Find("Canvas/Nail/Glints")->GetComponent<GlitterGlints>(); }
    // Runs `frames` frames and gathers the glints shown in each.
    static std::vector<std::vector<glm::ivec2>> Watch(int frames) {
        std::vector<std::vector<glm::ivec2>> seen;
        for (int i = 0; i < frames; ++i) {
            platform::Engine::RunFrame();
            seen.push_back(Glints().ShownPoints());
        }
        return seen;
    }
    platform::TexturePtr GlitterTile(int item) {
        ShowGroup("glitterynailpolish");
        return PaintUtils::ConvertSpriteToTexture(
            GlobalVariables::currentSelectionGroup->content[static_cast<std::size_t>(item)]);
    }
};

TEST_F(NailGlints, GlintsTwinkleOnlyOverTheGlitterAndNeverChangeTheCanvas) {
    OpenNail();
    setUp().SetBrushSize(BrushSize::Large);
    const platform::TexturePtr tile = GlitterTile(1);
    setUp().SetGlitteryNailPolish(1);
    Stroke({20, 320}, {280, 320});  // glitter across the tip: rows 260 to 380
    Click(Menu("ColorsPanel/colorsHolder/Color5"));
    Stroke({20, 100}, {280, 100});  // a plain colour across the base
    platform::Engine::RunFrames(2);

    const std::vector<std::uint8_t> canvas = paint().pixels;
    const std::vector<std::uint8_t> shown = paint().tex->RawData();
    const std::uint64_t version = paint().tex->version();
    std::set<std::pair<int, int>> distinct;
    int framesWithGlints = 0;
    for (const auto& frame : Watch(240)) {
        framesWithGlints += !frame.empty();
        for (glm::ivec2 p : frame) {
            distinct.insert({p.x, p.y});
            ASSERT_TRUE(LaidFromTile(paint().pixels, paint().texWidth, p.x, p.y, *tile))
                << "a glint at (" << p.x << ", " << p.y << ") off the glitter";
            EXPECT_GE(p.y, 260) << "a glint below the glitter stroke";
        }
    }
    EXPECT_GT(framesWithGlints, 120) << "the glitter glints most of the time";
    EXPECT_GE(distinct.size(), 6u) << "at ever new points";
    EXPECT_LE(Glints().glints().size(), 5u);
    EXPECT_TRUE(paint().pixels == canvas) << "glints are drawn over the canvas, never into it";
    EXPECT_TRUE(paint().tex->RawData() == shown);
    EXPECT_EQ(paint().tex->version(), version) << "nor uploaded into its texture";
}

TEST_F(NailGlints, GlitterPaintedOverStopsGlintingAndAnUndoBringsTheGlintsBack) {
    OpenNail();
    setUp().SetBrushSize(BrushSize::Large);
    setUp().SetGlitteryNailPolish((ShowGroup("glitterynailpolish"), 4));
    Stroke({20, 200}, {280, 200});
    bool glinted = false;
    for (const auto& frame : Watch(120)) glinted = glinted || !frame.empty();
    EXPECT_TRUE(glinted);

    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    Stroke({20, 200}, {280, 200});
    Watch(int(GlitterGlints::kRescanSeconds * 60) + 2);
    for (const auto& frame : Watch(120))
        ASSERT_TRUE(frame.empty()) << "a glint over the colour that covers the glitter";

    Click(Menu("MenuRight/ButtonUndo"));
    glinted = false;
    for (const auto& frame : Watch(120)) glinted = glinted || !frame.empty();
    EXPECT_TRUE(glinted) << "the undo gave the glitter back, and its glints";
}

TEST_F(NailGlints, ANailWithoutGlitterNeverGlints) {
    OpenNail();
    for (int colour : {13, 3}) {  // white, and a bright yellow
        Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(colour)));
        Stroke({20, 200 + colour * 5.0f}, {280, 200});
    }
    ShowGroup("patterns");
    setUp().SetPattern(0);
    Stroke({20, 100}, {280, 100});
    for (const auto& frame : Watch(150)) ASSERT_TRUE(frame.empty());
}

TEST_F(NailGlints, AStrokeThroughAGlintPaintsTheNail) {
    OpenNail();
    setUp().SetBrushSize(BrushSize::Large);
    setUp().SetGlitteryNailPolish((ShowGroup("glitterynailpolish"), 0));
    Stroke({20, 200}, {280, 200});
    std::vector<glm::ivec2> shown;
    for (int i = 0; i < 180 && shown.empty(); ++i) {
        platform::Engine::RunFrame();
        shown = Glints().ShownPoints();
    }
    ASSERT_FALSE(shown.empty());
    Click(Menu("ColorsPanel/colorsHolder/Color7"));
    const std::vector<std::uint8_t> before = paint().pixels;
    const glm::vec2 at = ScreenOf(glm::vec2(shown[0]));
    StrokeScreen({at, at + glm::vec2(20, 0)});
    EXPECT_GT(DifferingPixels(before, paint().pixels), 100) << "the glint took the touch";
}

}  // namespace
}  // namespace lacquerly::testing
