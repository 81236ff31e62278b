// Painting the nail in the scene: colours, glitter and patterns, the lock region, stickers
// (where they land, their alpha, the brush afterwards) and touches that belong to the UI.
#include <gtest/gtest.h>

#include <algorithm>

#include "nail_editor/NailSceneFixture.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/AssetLoader.h"
#include "platform/Image.h"
#include "platform/sdk/Sdk.h"
#include "services/ToastMessage.h"
#include "showcase/RecordingBridge.h"

namespace lacquerly::testing {
namespace {

using PaintingTest = NailScene;

// Pixels a stroke changed off the nail: outside the lock region and not on the nail
// shape's soft rim (mask alpha 1..254), the only pixels outside the region paint may touch.
int ChangedOffTheNail(const Tintwork& paint, const std::vector<std::uint8_t>& before) {
    int n = 0;
    for (int y = 0; y < paint.texHeight; ++y)
        for (int x = 0; x < paint.texWidth; ++x) {
            const std::size_t i = paint.PixelIndex(x, y);
            const bool changed = PixelOf(paint.pixels, paint.texWidth, x, y) != PixelOf(before, paint.texWidth, x, y);
            const std::uint8_t shapeAlpha = paint.maskPixels[i + 3];
            n += changed && paint.lockMaskPixels[i] != 1 && (shapeAlpha == 0 || shapeAlpha == 255);
        }
    return n;
}

// Each channel strictly between the two colours, where they differ: painted in part.
bool PartlyPainted(Rgba8 got, Rgba8 from, Rgba8 to) {
    auto between = [](int g, int a, int b) { return a == b ? g == a : (g - a) * (g - b) < 0; };
    return got != from && got != to &&
           between(got.r, from.r, to.r) + between(got.g, from.g, to.g) + between(got.b, from.b, to.b) >= 2;
}

TEST_F(PaintingTest, EachColourButtonPaintsItsSwatchColour) {
    OpenNail();
    const auto colours = platform::AssetLoader::LoadJson("colors/colors.json");
    ASSERT_TRUE(colours);
    const auto& list = (*colours)["colors"];
    ASSERT_EQ(list.size(), 16u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(i)));
        const auto rgba = list[i]["rgba"].get<std::vector<int>>();
        const platform::Color32 want{static_cast<std::uint8_t>(rgba[0]), static_cast<std::uint8_t>(rgba[1]),
                                     static_cast<std::uint8_t>(rgba[2]), static_cast<std::uint8_t>(rgba[3])};
        EXPECT_EQ(paint().paintColor, want) << "colour button " << i << " (" << list[i]["name"] << ")";
        EXPECT_EQ(paint().drawMode, DrawMode::Default);
        EXPECT_TRUE(paint().useLockArea);
    }
    Stroke({60, 150}, {240, 150});
    const auto last = list.back()["rgba"].get<std::vector<int>>();
    EXPECT_EQ(CanvasAt(150, 150), (Rgba8{std::uint8_t(last[0]), std::uint8_t(last[1]), std::uint8_t(last[2]), 255}));
}

TEST_F(PaintingTest, AStrokeOverTheNailsEdgeChangesOnlyTheNail) {
    OpenNail();
    const std::vector<std::uint8_t> before = paint().pixels;
    Stroke({-30, 300}, {330, 300}, 40);
    Stroke({150, 420}, {150, -20}, 40);
    EXPECT_GT(DifferingPixels(before, paint().pixels), 10000);
    EXPECT_EQ(ChangedOffTheNail(paint(), before), 0);
}

// On every nail shape, quick strokes over the nail's edge meet its outline softly: the shape's
// rim pixels they cross are painted in part, by the mask's alpha, and nothing outside the
// shape changes; the strokes' own edges are soft too.
class NailOutline : public NailScene, public ::testing::WithParamInterface<int> {};

TEST_P(NailOutline, StrokesMeetTheOutlineSoftlyAndNeverLeaveTheNail) {
    GlobalVariables::currentNailShape = GetParam();
    OpenNail();
    Click(Menu("ColorsPanel/colorsHolder/Color2"));
    const Rgba8 paintColour{paint().paintColor.r, paint().paintColor.g, paint().paintColor.b, paint().paintColor.a};
    const std::vector<std::uint8_t> before = paint().pixels;
    // From the middle out over each side, the tip and the base (a stroke begins on the nail).
    for (float y : {40.0f, 150.0f, 260.0f, 370.0f})
        for (float side : {-40.0f, 340.0f}) Stroke({150, y}, {side, y + 5}, 3);
    for (float end : {-30.0f, 430.0f}) Stroke({150, 200}, {150, end}, 3);

    const Tintwork& p = paint();
    int softOutline = 0, softStrokeEdge = 0, wholeInside = 0;
    for (int y = 0; y < p.texHeight; ++y)
        for (int x = 0; x < p.texWidth; ++x) {
            const std::size_t i = p.PixelIndex(x, y);
            const Rgba8 was = PixelOf(before, p.texWidth, x, y), now = CanvasAt(x, y);
            const std::uint8_t shapeAlpha = p.maskPixels[i + 3];
            if (shapeAlpha == 0) {
                ASSERT_EQ(now, was) << "shape " << GetParam() << ": (" << x << ", " << y << ") lies outside the nail";
                continue;
            }
            if (now == was) continue;
            const bool inside = p.lockMaskPixels[i] == 1;
            if (!inside) softOutline += PartlyPainted(now, was, paintColour);
            else if (now == paintColour) ++wholeInside;
            else softStrokeEdge += PartlyPainted(now, was, paintColour);
        }
    EXPECT_GT(softOutline, 20) << "shape " << GetParam() << ": the outline's rim takes paint in part";
    EXPECT_GT(softStrokeEdge, 200) << "shape " << GetParam() << ": the strokes' edges are soft";
    EXPECT_GT(wholeInside, 20000) << "shape " << GetParam();
    EXPECT_EQ(ChangedOffTheNail(p, before), 0) << "shape " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryShape, NailOutline, ::testing::Range(0, 8));

// A quick swipe (a few frames across the nail) in each size is one even stroke.
class QuickSwipe : public NailScene, public ::testing::WithParamInterface<BrushSize> {};

TEST_P(QuickSwipe, IsOneEvenStrokeWithoutGaps) {
    OpenNail();
    setUp().SetBrushSize(GetParam());
    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    const std::vector<std::uint8_t> before = paint().pixels;
    Stroke({40, 200}, {260, 204}, 2);
    const Rgba8 colour{paint().paintColor.r, paint().paintColor.g, paint().paintColor.b, 255};
    double least = 1e9, most = 0;
    for (int x = 90; x <= 210; ++x) {
        double height = 0;
        for (int y = 0; y < paint().texHeight; ++y) {
            const Rgba8 was = PixelOf(before, paint().texWidth, x, y), now = CanvasAt(x, y);
            const int span = std::abs(int(colour.b) - int(was.b));
            if (span > 0) height += std::clamp(double(std::abs(int(now.b) - int(was.b))) / span, 0.0, 1.0);
        }
        least = std::min(least, height);
        most = std::max(most, height);
    }
    const int r = BrushRadius(GetParam());
    EXPECT_GT(least, 0.9 * 2 * r) << ToString(GetParam()) << ": the swipe has gaps or thins";
    EXPECT_LT(most - least, 0.1 * least) << ToString(GetParam()) << ": thickness from " << least << " to " << most;
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuickSwipe, ::testing::Values(BrushSize::Small, BrushSize::Medium, BrushSize::Large),
                         [](const auto& info) { return ToString(info.param); });

// A quick swipe from beside the nail to beside it again (its first and last points off the
// canvas) paints the nail right up to both edges, as the finger crossed them, in each size.
class SwipeAcross : public NailScene, public ::testing::WithParamInterface<BrushSize> {};

TEST_P(SwipeAcross, PaintsTheNailUpToBothEdges) {
    OpenNail();
    setUp().SetBrushSize(GetParam());
    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    const std::vector<std::uint8_t> before = paint().pixels;
    // Press 60 px left of the canvas, two frames over the nail, release 60 px right of it.
    StrokeScreen({ScreenOf({-60, 200}), ScreenOf({80, 201}), ScreenOf({220, 203}), ScreenOf({360, 204})});
    const Rgba8 colour{paint().paintColor.r, paint().paintColor.g, paint().paintColor.b, 255};
    const Tintwork& p = paint();
    int inside = 0;
    for (int x = 0; x < p.texWidth; ++x) {
        if (p.lockMaskPixels[p.PixelIndex(x, 202)] != 1) continue;
        ++inside;
        ASSERT_EQ(CanvasAt(x, 202), colour) << ToString(GetParam()) << ": nail pixel (" << x << ", 202) left unpainted";
    }
    EXPECT_GT(inside, 200) << "the row crosses the nail";
    EXPECT_EQ(ChangedOffTheNail(p, before), 0) << ToString(GetParam());
}

// The same swipe when the frames are slow: its press shares a frame with the first move,
// and its last move with the lift.
TEST_P(SwipeAcross, PaintsTheNailUpToBothEdgesWhenThePressAndTheLiftShareAFrameWithAMove) {
    OpenNail();
    setUp().SetBrushSize(GetParam());
    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    const std::vector<std::uint8_t> before = paint().pixels;
    const glm::vec2 press = ScreenOf({-60, 200}), first = ScreenOf({80, 201}), second = ScreenOf({220, 203}),
                    lift = ScreenOf({360, 204});
    Queue([=] {
        platform::Input::PointerDown(press);
        platform::Input::PointerMove(first);
    });
    Queue([=] { platform::Input::PointerMove(second); });
    Queue([=] {
        platform::Input::PointerMove(lift);
        platform::Input::PointerUp(lift);
    });
    RunPending();
    const Rgba8 colour{paint().paintColor.r, paint().paintColor.g, paint().paintColor.b, 255};
    const Tintwork& p = paint();
    for (int x = 0; x < p.texWidth; ++x) {
        if (p.lockMaskPixels[p.PixelIndex(x, 202)] != 1) continue;
        ASSERT_EQ(CanvasAt(x, 202), colour) << ToString(GetParam()) << ": nail pixel (" << x << ", 202) left unpainted";
    }
    EXPECT_EQ(ChangedOffTheNail(p, before), 0) << ToString(GetParam());
    // The history holds what was painted: an undo and a redo give the same canvas back.
    const std::vector<std::uint8_t> painted = p.pixels;
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(before, paint().pixels), 0) << ToString(GetParam());
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(painted, paint().pixels), 0) << ToString(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SwipeAcross, ::testing::Values(BrushSize::Small, BrushSize::Medium, BrushSize::Large),
                         [](const auto& info) { return ToString(info.param); });

// Glittery polishes and patterns both reveal the item's picture tiled over the nail from the
// canvas corner, whatever the stroke.
class TiledBrush : public NailScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(TiledBrush, RevealsTheItemTiledFromTheCanvasCorner) {
    OpenNail();
    Click(Menu("ColorsPanel/colorsHolder/Color3"));
    const platform::Color32 colour = paint().paintColor;
    ShowGroup(GetParam());
    const std::string group = GetParam();
    if (group == "patterns") setUp().SetPattern(0);
    else setUp().SetGlitteryNailPolish(0);
    EXPECT_EQ(paint().paintColor, colour) << "the paint colour stays as it was";
    Stroke({40, 210}, {260, 190}, 25);

    const auto tile = PaintUtils::ConvertSpriteToTexture(GlobalVariables::currentSelectionGroup->content[0]);
    int checked = 0;
    for (int x = 100; x < 200; ++x) {
        const Rgba8 want = PixelOf(tile->RawData(), tile->width(), x % tile->width(), 200 % tile->height());
        if (want.a <= 100) continue;
        ++checked;
        ASSERT_EQ(CanvasAt(x, 200), want) << "canvas pixel (" << x << ", 200)";
    }
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Groups, TiledBrush, ::testing::Values("glitterynailpolish", "patterns"));

// Where the sticker lands for each nail shape: shapes 0, 3, 6 (medium nails) at one height,
// 1, 4, 7 (long) at another, 2, 5 (short) at a third.
struct StickerCase {
    int shape;
    float drawPointHeight;
};
class StickerPlace : public NailScene, public ::testing::WithParamInterface<StickerCase> {};

TEST_P(StickerPlace, TheStickerIsStampedOnceAtTheShapesDrawPointWithItsOwnAlpha) {
    GlobalVariables::currentNailShape = GetParam().shape;
    OpenNail();
    EXPECT_EQ(PaintSetUp::StickerHeightFor(GetParam().shape), GetParam().drawPointHeight);
    EXPECT_EQ(Find("DrawPoint")->transform().localPosition, glm::vec3(0, GetParam().drawPointHeight, 0));
    const std::vector<std::uint8_t> before = paint().pixels;
    ShowGroup("stickers");
    setUp().DrawSticker(2);

    // The draw point's parent is canvas pixel (150, 120) from the bottom-left; one unit of it
    // is one canvas pixel.
    const glm::vec2 stamp{150.0f, 120.0f + GetParam().drawPointHeight};
    EXPECT_NEAR(paint().pixelUV_t.x, stamp.x, 0.01f);
    EXPECT_NEAR(paint().pixelUV_t.y, stamp.y, 0.01f);

    const auto sticker = PaintUtils::ConvertSpriteToTexture(GlobalVariables::currentSelectionGroup->content[2]);
    // Laid with its bottom-left corner half its size below the truncated hit.
    const int x0 = int(paint().pixelUV_t.x) - sticker->width() / 2, y0 = int(paint().pixelUV_t.y) - sticker->height() / 2;
    int replaced = 0, leftAlone = 0;
    for (int by = 0; by < sticker->height(); ++by)
        for (int bx = 0; bx < sticker->width(); ++bx) {
            const Rgba8 s = PixelOf(sticker->RawData(), sticker->width(), bx, by);
            const Rgba8 now = CanvasAt(x0 + bx, y0 + by);
            if (s.a > 100) {
                ++replaced;
                ASSERT_EQ(now, s) << "sticker pixel (" << bx << ", " << by << ") replaces the nail";
            } else {
                leftAlone += s.a > 0;
                ASSERT_EQ(now, PixelOf(before, 300, x0 + bx, y0 + by)) << "alpha " << int{s.a} << " leaves the nail";
            }
        }
    EXPECT_GT(replaced, 4000);
    EXPECT_GT(leftAlone, 100) << "the sticker's soft shadow (alpha under 100) is left out";
    EXPECT_EQ(DifferingPixels(before, paint().pixels), replaced) << "nothing else changes";
    ASSERT_FALSE(undo().steps.empty());
    EXPECT_EQ(undo().steps.back()->type, 3);
    EXPECT_EQ(undo().steps.back()->immediateDrawPoint.get(), Find("DrawPoint"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, StickerPlace,
                         ::testing::Values(StickerCase{0, 50}, StickerCase{1, 125}, StickerCase{2, -10},
                                           StickerCase{3, 50}, StickerCase{4, 125}, StickerCase{5, -10},
                                           StickerCase{6, 50}, StickerCase{7, 125}),
                         [](const auto& info) { return "shape" + std::to_string(info.param.shape); });

TEST_F(PaintingTest, AStickerIsNotConfinedToTheNail) {
    OpenNail();
    // Over the nail's left edge.
    Find("DrawPoint")->transform().localPosition = {-130, 80, 0};
    const std::vector<std::uint8_t> before = paint().pixels;
    ShowGroup("stickers");
    setUp().DrawSticker(0);
    EXPECT_GT(ChangedOffTheNail(paint(), before), 100);
}

// After a sticker the brush used to lose its lock switches, so polish spilled off the nail.
TEST_F(PaintingTest, StrokesAfterAStickerKeepTheirColourAndStayOnTheNail) {
    OpenNail();
    Click(Menu("ColorsPanel/colorsHolder/Color6"));
    ShowGroup("stickers");
    setUp().DrawSticker(4);
    EXPECT_EQ(paint().drawMode, DrawMode::Default);
    EXPECT_EQ(paint().brushMode, BrushProperties::Default);
    EXPECT_TRUE(paint().useLockArea);
    EXPECT_TRUE(paint().useMaskLayerOnly);

    const std::vector<std::uint8_t> before = paint().pixels;
    Stroke({-30, 280}, {330, 280}, 40);
    EXPECT_EQ(CanvasAt(150, 280), (Rgba8{96, 178, 240, 255})) << "the colour chosen before the sticker";
    EXPECT_EQ(ChangedOffTheNail(paint(), before), 0) << "strokes after a sticker stay on the nail";
}

TEST_F(PaintingTest, AStickerChosenAfterAPatternKeepsThePattern) {
    OpenNail();
    ShowGroup("patterns");
    setUp().SetPattern(1);
    const platform::TexturePtr pattern = paint().pattenTexture;
    ShowGroup("stickers");
    setUp().DrawSticker(0);
    EXPECT_EQ(paint().drawMode, DrawMode::Pattern);
    EXPECT_EQ(paint().brushMode, BrushProperties::Pattern);
    EXPECT_EQ(paint().pattenTexture, pattern);
}

// A tap on a pop-up's item right over the nail belongs to the pop-up, not to the canvas.
TEST_F(PaintingTest, TouchesOnAnOpenPopUpNeverPaintTheNailBelow) {
    OpenNail();
    Click(Menu("CatalogueButtons/Button_decals"));
    platform::Engine::RunSeconds(0.5);
    platform::GameObject* item = Find("Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item4");
    ASSERT_NE(item, nullptr);
    const glm::vec2 at = ScreenOfWorld(item->transform().position());
    ASSERT_TRUE(paint().IsRaycastInsideMask(at)) << "the item must lie over the nail for this test";
    const std::vector<std::uint8_t> before = paint().pixels;
    ASSERT_TRUE(paint().drawEnabled);
    StrokeScreen({at, at + glm::vec2(4, 0)});
    EXPECT_EQ(DifferingPixels(before, paint().pixels), 0) << "the tap painted the nail through the pop-up";
    ASSERT_TRUE(Deco::currentDeco) << "the tap chose the decal";
}

// A tap shorter than a frame (down and up in one) on a decoration's delete control deletes the
// decoration and nothing else: no dab under the control, no paint step.
TEST_F(PaintingTest, AQuickTapOnTheDeleteControlNeverPaints) {
    OpenNail();
    platform::GameObject* d = AddDecal(0);
    platform::Engine::RunSeconds(0.2);  // bound and selected once more
    // The control's picture, where a player taps it.
    platform::GameObject* remove = d->FindChild("SelectionFrame/Delete/Art");
    ASSERT_NE(remove, nullptr);
    const glm::vec2 at = ScreenOfWorld(remove->transform().position());
    ASSERT_TRUE(paint().IsRaycastInsideMask(at)) << "the control must lie over the nail for this test";
    const std::vector<std::uint8_t> before = paint().pixels;
    Queue([at] {
        platform::Input::PointerDown(at);
        platform::Input::PointerUp(at);
    });
    RunPending();
    EXPECT_FALSE(d->activeSelf()) << "the tap deleted the decoration";
    EXPECT_TRUE(paint().drawEnabled);
    EXPECT_EQ(DifferingPixels(before, paint().pixels), 0) << "the tap painted a dab under the control";
    ASSERT_EQ(undo().steps.size(), 2u);
    EXPECT_EQ(undo().steps.back()->type, -3) << "the delete is the last step, not a dab";
    // The next touch on the nail paints as usual.
    StrokeScreen({at, at + glm::vec2(30, 0)});
    EXPECT_GT(DifferingPixels(before, paint().pixels), 0);
}

// Two or more fingers on the screen are no stroke: those frames paint and record nothing.
TEST_F(PaintingTest, FramesWithTwoOrMoreTouchesPaintNothing) {
    OpenNail();
    const std::vector<std::uint8_t> bare = paint().pixels;
    // A first finger drawn along y = 200 from x = 40, 10 canvas pixels a frame; a second finger
    // on the screen from frame `secondDown` to frame `secondUp`.
    static constexpr int kFrames = 22;  // the first finger is lifted in the frame after
    auto strokeWithSecondFinger = [this](int secondDown, int secondUp) {
        for (int i = 0; i <= kFrames + 1; ++i) {
            const glm::vec2 at = ScreenOf({40.0f + 10.0f * std::min(i, kFrames), 200.0f});
            Queue([=] {
                if (i == secondDown) platform::Input::TouchDown();
                if (i == 0) {
                    platform::Input::TouchDown();
                    platform::Input::PointerDown(at);
                } else if (i <= kFrames) {
                    platform::Input::PointerMove(at);
                } else {
                    platform::Input::PointerUp(at);
                    platform::Input::TouchUp();
                }
                if (i == secondUp) platform::Input::TouchUp();
            });
        }
        RunPending();
    };

    strokeWithSecondFinger(0, kFrames + 1);
    EXPECT_EQ(DifferingPixels(bare, paint().pixels), 0) << "two fingers from the start painted";
    EXPECT_TRUE(undo().steps.empty());

    // The second finger lies on the screen while the first passes x = 120 to 180.
    strokeWithSecondFinger(8, 14);
    EXPECT_EQ(CanvasAt(150, 200), PixelOf(bare, 300, 150, 200)) << "a frame with two fingers painted";
    EXPECT_EQ(CanvasAt(60, 200), SwatchColour(0)) << "before the second finger the stroke paints";
    EXPECT_EQ(CanvasAt(250, 200), SwatchColour(0)) << "after it the first finger paints on";
    ASSERT_EQ(undo().steps.size(), 2u) << "the stroke ends at the second finger; the rest is a stroke of its own";
    undo().UndoLastStep();
    EXPECT_EQ(CanvasAt(250, 200), PixelOf(bare, 300, 250, 200));
    EXPECT_EQ(CanvasAt(60, 200), SwatchColour(0));
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(bare, paint().pixels), 0) << "every dab belongs to an undo step";
}

// A stroke that leaves every collider tells the player in a toast, through the toast service.
TEST_F(PaintingTest, AStrokeOffEveryColliderShowsTheToast) {
    auto bridge = std::make_shared<showcasetest::RecordingBridge>();
    platform::Sdk::SetAndroid(bridge);
    OpenNail();
    ASSERT_TRUE(ToastMessage::Instance) << "the nail scene holds the toast service";
    const glm::vec2 off = ScreenOf({150, 200}) + glm::vec2(700, 0);
    ASSERT_FALSE(paint().IsRaycastInsideMask(off));
    StrokeScreen({ScreenOf({150, 200}), off});
    platform::Sdk::SetAndroid(nullptr);
    EXPECT_EQ(ToastMessage::Instance->toastString, "In Mouse Paint by use camera type");
    bridge->RunUiTasks();
    const std::vector<std::string> calls = bridge->Calls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) {
                               return c.find("makeText") != std::string::npos &&
                                      c.find("In Mouse Paint by use camera type") != std::string::npos;
                           }),
              calls.end())
        << "no toast was made";
}

// Rows at column x that differ between two canvases: the height of a stroke across x.
int ChangedRowsAt(const Tintwork& paint, const std::vector<std::uint8_t>& before, int x) {
    int n = 0;
    for (int y = 0; y < paint.texHeight; ++y)
        n += PixelOf(paint.pixels, paint.texWidth, x, y) != PixelOf(before, paint.texWidth, x, y);
    return n;
}

// The size chosen once holds for every colour, glitter and pattern (and a sticker between
// them) until the next choice, and each stroke is painted, undone and redone at its own size.
TEST_F(PaintingTest, TheChosenBrushSizeHoldsForEveryBrushAndEachStrokeKeepsItsOwn) {
    OpenNail();
    EXPECT_EQ(setUp().brushSize(), BrushSize::Medium);
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Medium));
    setUp().SetBrushSize(BrushSize::Large);
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Large)) << "the brush in hand takes the size at once";
    Click(Menu("ColorsPanel/colorsHolder/Color5"));
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Large)) << "after a colour";
    ShowGroup("glitterynailpolish");
    setUp().SetGlitteryNailPolish(0);
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Large)) << "after a glitter";
    ShowGroup("stickers");
    setUp().DrawSticker(0);
    ShowGroup("patterns");
    setUp().SetPattern(0);
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Large)) << "after a sticker and a pattern";

    Click(Menu("ColorsPanel/colorsHolder/Color2"));
    const std::vector<std::uint8_t> bare = paint().pixels;
    Stroke({40, 240}, {260, 240}, 8);
    const std::vector<std::uint8_t> afterLarge = paint().pixels;
    setUp().SetBrushSize(BrushSize::Small);
    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Small));
    Stroke({40, 110}, {260, 110}, 8);
    const std::vector<std::uint8_t> afterSmall = paint().pixels;

    // A horizontal stroke is as tall as the disc across its middle (its rim a pixel softer).
    EXPECT_NEAR(ChangedRowsAt(paint(), bare, 150),
                2 * BrushRadius(BrushSize::Large) + 2 * BrushRadius(BrushSize::Small), 4);
    EXPECT_NEAR(ChangedRowsAt(paint(), afterLarge, 150), 2 * BrushRadius(BrushSize::Small), 2);
    ASSERT_EQ(undo().steps.size(), 3u) << "the sticker and the two strokes";
    EXPECT_EQ(undo().steps[1]->brushSize, BrushRadius(BrushSize::Large));
    EXPECT_EQ(undo().steps[2]->brushSize, BrushRadius(BrushSize::Small));

    setUp().SetBrushSize(BrushSize::Medium);
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(paint().pixels, afterLarge), 0) << "the large stroke repainted at its own size";
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(paint().pixels, afterSmall), 0) << "the small stroke redone at its own size";
    EXPECT_EQ(paint().brushSize, BrushRadius(BrushSize::Medium)) << "undo and redo keep the size in hand";
}

// The lock region comes from the nail shape the player chose: the engine's mask is that
// shape's picture, and the region covers that shape's opaque inside and nothing it leaves out.
class ChosenShapeLock : public NailScene, public ::testing::WithParamInterface<int> {};

TEST_P(ChosenShapeLock, TheLockRegionIsTheChosenShapesInside) {
    const int shape = GetParam();
    GlobalVariables::currentNailShape = shape;
    OpenNail();
    const ContentDataAssetPtr shapes = ContentDataAsset::Load("nailshapes");
    ASSERT_TRUE(shapes && shape < static_cast<int>(shapes->content.size()));
    const std::vector<std::uint8_t> mask =
        PaintUtils::ConvertSpriteToTexture(shapes->content[static_cast<std::size_t>(shape)])->RawData();
    ASSERT_EQ(mask.size(), paint().maskPixels.size());
    EXPECT_TRUE(paint().maskPixels == mask) << "shape " << shape << ": the engine paints through another shape's mask";
    int outsideTheShape = 0, opaqueLeftOut = 0, opaque = 0;
    for (int y = 0; y < paint().texHeight; ++y)
        for (int x = 0; x < paint().texWidth; ++x) {
            const std::uint8_t alpha = mask[paint().PixelIndex(x, y) + 3];
            opaque += alpha == 255;
            outsideTheShape += InLock(x, y) && alpha == 0;
            opaqueLeftOut += !InLock(x, y) && alpha == 255;
        }
    EXPECT_GT(opaque, 20000) << "shape " << shape;
    EXPECT_EQ(outsideTheShape, 0) << "shape " << shape << ": lock pixels where the chosen shape is transparent";
    EXPECT_LT(opaqueLeftOut, opaque / 100) << "shape " << shape << ": the region leaves out the shape's inside";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ChosenShapeLock, ::testing::Range(0, 8));

// A colour picked after a glittery polish or a pattern is a solid brush again: the stroke is
// that colour throughout, with no trace of the tile.
class ColourAfterTile : public NailScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(ColourAfterTile, PaintsTheSolidColour) {
    OpenNail();
    ShowGroup(GetParam());
    if (std::string(GetParam()) == "patterns") setUp().SetPattern(1);
    else setUp().SetGlitteryNailPolish(1);
    ASSERT_NE(paint().pattenTexture, nullptr);
    Click(Menu("ColorsPanel/colorsHolder/Color9"));
    EXPECT_EQ(paint().drawMode, DrawMode::Default);
    Stroke({30, 200}, {270, 200});
    const Rgba8 want = SwatchColour(9);
    int off = 0;
    for (int x = 60; x <= 240; ++x)
        for (int y = 195; y <= 205; ++y) off += CanvasAt(x, y) != want;
    EXPECT_EQ(off, 0) << "pixels in the middle of the stroke that are not colour 9 " << want;
}

INSTANTIATE_TEST_SUITE_P(Tiles, ColourAfterTile, ::testing::Values("glitterynailpolish", "patterns"));

}  // namespace
}  // namespace lacquerly::testing
