// The paint engine component: canvas set-up, strokes frame by frame, uploads, immediate
// stamps and undo steps.
#include <gtest/gtest.h>

#include <vector>

#include "nail_editor/paint/Tintwork.h"
#include "paint/CanvasFixture.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/RawImage.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

// Drives the paint component through simulated pointer frames and checks the canvas bytes, the
// texture shown and the undo steps handed over. The fixture lays the canvas so that screen and
// canvas coordinates agree, which lets a test press at a point and read the pixel of the same
// numbers. Press, Hold and Release each queue one pointer event and run one Update; painting lands
// in the engine's pixels and reaches its texture by an upload. Stroke steps go to a recording
// history when the stroke ends, provided undo was enabled before it began. Immediate stamps skip
// the pointer and raycast from an object's position instead.
const platform::Color32 kNail = Rgba(240, 220, 200, 255);
const platform::Color32 kRed = Rgba(255, 0, 0, 255);
const platform::Color32 kBlue = Rgba(0, 0, 255, 255);

// Keeps the finished steps in the order the engine hands them over, so a test can count strokes
// and inspect what each one captured.
class RecordingHistory : public PaintUndoHistory {
public:
    std::vector<UStepPtr> added;
    void AddStep(UStepPtr step) override { added.push_back(std::move(step)); }
};

// The canvas is a kW x kH quad with a mesh collider, placed so that under the default
// camera (world (0, 0) at screen (540, 960), one unit per pixel) screen point (x, y) lies
// over canvas point (x, y). A box in front of the camera covers the screen around x = 1040.
constexpr int kW = 40, kH = 30;
const glm::vec2 kScreenOfWorldOrigin{540, 960};
// Left of the canvas, which starts at x = 0, and far from the box, so a ray here hits no collider
// at all.
const glm::vec2 kOffCanvas{-5, 5};
// Inside the box, which spans x from 990 to 1090 and y from -50 to 50: the ray hits something, but
// not the canvas.
const glm::vec2 kOtherCollider{1005, 5};

// Undoes the camera's offset: screen (20, 15) becomes world (-520, -945). A lower z is nearer the
// camera, which is how tests put objects in front of the canvas.
glm::vec3 WorldAtScreen(glm::vec2 screen, float z = 0) {
    return {screen.x - kScreenOfWorldOrigin.x, screen.y - kScreenOfWorldOrigin.y, z};
}

class TintworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and log are global, so whatever an earlier test pressed or logged has to be
        // cleared before this one starts.
        platform::Input::Reset();
        platform::Log::ClearCapture();
        platform::Log::SetEcho(false);
        // The quad is centred on its transform. With its centre at screen (20, 15) its corner
        // falls on screen (0, 0), and screen points equal canvas points.
        object.transform().localPosition = WorldAtScreen({kW / 2.0f, kH / 2.0f});
        object.AddComponent<platform::MeshCollider>()->SetMesh(platform::Mesh::Quad(kW, kH));
        renderer = object.AddComponent<platform::MeshRenderer>();
        blocker.transform().localPosition = WorldAtScreen({1040, 0}, -5);
        blocker.AddComponent<platform::BoxCollider>()->size = {100, 100, 1};
        engine = object.AddComponent<Tintwork>();
        source = MakeTexture(kW, kH, [](int, int) { return kNail; });
        // Undo is still off at this call, so no undo base is stored. A test that needs one turns
        // undo on and sets the texture again.
        engine->SetDrawingTexture(source);
        // The game's shape brush: solid red, radius 3, not additive.
        engine->SetVectorBrush(VectorBrush::Circle, 3, 3, {1, 0, 0, 1}, nullptr, false, true, false, false);
        engine->drawEnabled = true;
    }
    // A pointer left down by a test that ends in mid-stroke would otherwise carry over into the
    // next user of the global input.
    void TearDown() override { platform::Input::Reset(); }

    void Frame() { engine->Update(); }
    // BeginFrame opens the new input frame before the event is queued, so that Update sees the
    // press as belonging to this frame. Hold and Release keep the same order.
    void Press(glm::vec2 p) {
        platform::Input::BeginFrame();
        platform::Input::PointerDown(p);
        Frame();
    }
    void Hold(glm::vec2 p) {
        platform::Input::BeginFrame();
        platform::Input::PointerMove(p);
        Frame();
    }
    void Release(glm::vec2 p) {
        platform::Input::BeginFrame();
        platform::Input::PointerUp(p);
        Frame();
    }
    // Reads the engine's working pixels, which change as soon as a dab is painted.
    platform::Color32 At(int x, int y) const { return PixelAt(engine->pixels, kW, x, y); }
    // Reads the canvas texture, which follows the working pixels only after an upload. Comparing
    // it with At tells a painting failure from an upload failure.
    platform::Color32 Shown(int x, int y) const { return PixelAt(engine->tex->RawData(), kW, x, y); }
    // Turns undo on for strokes but takes no copy of the canvas, so CopyUndoPixels still has no
    // base after this. The object owns the returned component.
    RecordingHistory* EnableUndo() {
        auto* history = object.AddComponent<RecordingHistory>();
        engine->undoEnabled = true;
        engine->undoController = history;
        return history;
    }

    platform::GameObject object{"PaintEngine"};
    platform::GameObject blocker{"Blocker"};
    // The renderer and engine pointers refer to components of the object above and are valid as
    // long as it lives.
    platform::MeshRenderer* renderer = nullptr;
    Tintwork* engine = nullptr;
    platform::TexturePtr source;
};

// --- Set-up -------------------------------------------------------------------------------

TEST_F(TintworkTest, SetDrawingTextureNeverWritesTheSourceTexture) {
    const std::vector<std::uint8_t> original = source->RawData();
    Press({10.5f, 10.5f});
    for (int i = 0; i < 20; ++i) Hold({10.5f + i, 12.5f});
    Release({30.5f, 12.5f});
    engine->UpdateTexture();
    ASSERT_EQ(At(10, 10), kRed) << "the stroke should have painted the canvas";
    EXPECT_EQ(Shown(10, 10), kRed) << "and the canvas texture";
    EXPECT_NE(engine->tex, source);
    EXPECT_EQ(source->RawData(), original) << "the saved nail texture must stay as it was";
}

TEST_F(TintworkTest, SetDrawingTextureGivesANewCanvasAndUndoBase) {
    // Undo has to be on before the texture is set, since it is SetDrawingTexture that stores the
    // undo base.
    engine->undoEnabled = true;
    // A size other than the fixture's 40 x 30 proves that the width and height are taken from the
    // new texture.
    auto other = MakeTexture(8, 4, [](int x, int) { return Rgba(x, 0, 0, 255); });
    const platform::TexturePtr before = engine->tex;
    ASSERT_TRUE(engine->SetDrawingTexture(other));
    EXPECT_NE(engine->tex, before);
    EXPECT_EQ(engine->texWidth, 8);
    EXPECT_EQ(engine->texHeight, 4);
    EXPECT_EQ(engine->tex->RawData(), other->RawData());
    EXPECT_EQ(engine->undoPixels, other->RawData());
    EXPECT_FALSE(engine->SetDrawingTexture(nullptr)) << "no texture: logged and refused";
    EXPECT_EQ(engine->texWidth, 8);
}

TEST_F(TintworkTest, SetDrawingTextureShowsTheCanvasOnTheMeshRenderer) {
    EXPECT_EQ(renderer->texture, engine->tex);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(TintworkTest, WithCreateCanvasMeshTheRawImageShowsTheCanvasInstead) {
    auto* image = object.AddComponent<platform::RawImage>();
    // Starts switched off, so finding it enabled afterwards shows that SetDrawingTexture did it.
    image->SetEnabled(false);
    engine->createCanvasMesh = true;
    engine->SetDrawingTexture(source);
    EXPECT_FALSE(renderer->enabled()) << "the mesh renderer is switched off";
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->texture, engine->tex);
}

TEST_F(TintworkTest, VectorBrushSetsASolidOrPatternBrush) {
    auto pattern = MakeTexture(2, 2, [](int, int) { return Rgba(1, 2, 3, 255); });
    // The size 30 ends up as both brushSize and the custom brush height, and 33 as its width. The
    // green passed here is ignored because a pattern is given, leaving the red from SetUp.
    engine->SetVectorBrush(VectorBrush::Circle, 30, 33, {0, 1, 0, 0.5f}, pattern, true, false, true, true);
    EXPECT_EQ(engine->drawMode, DrawMode::Pattern);
    EXPECT_EQ(engine->brushMode, BrushProperties::Pattern);
    EXPECT_EQ(engine->pattenTexture, pattern);
    EXPECT_EQ(engine->customPatternWidth, 2);
    EXPECT_EQ(engine->paintColor, kRed) << "a pattern brush keeps the paint colour";
    EXPECT_TRUE(engine->useAdditiveColors);
    EXPECT_FALSE(engine->canDrawOnBlack);
    EXPECT_TRUE(engine->useLockArea);
    EXPECT_TRUE(engine->useCustomBrushAlpha);
    EXPECT_EQ(engine->brushSize, 30);
    EXPECT_EQ(engine->customBrushWidth, 33);
    EXPECT_EQ(engine->customBrushHeight, 30);

    engine->SetVectorBrush(VectorBrush::Circle, 30, 33, {0, 1, 0, 0.5f}, nullptr, false, true, false, false);
    EXPECT_EQ(engine->drawMode, DrawMode::Default);
    EXPECT_EQ(engine->brushMode, BrushProperties::Default);
    // Without a pattern the colour is taken. Its alpha of 0.5 is 127.5 as a byte and rounds up to
    // 128.
    EXPECT_EQ(engine->paintColor, Rgba(0, 255, 0, 128));
}

TEST_F(TintworkTest, BitmapBrushReadsTheImageAndSetsAllThreeLockFlags) {
    auto sticker = MakeTexture(6, 4, [](int, int) { return Rgba(9, 9, 9, 255); });
    // Set beforehand to a mode that does not suit a bitmap brush, to show that SetBitmapBrush
    // leaves the draw mode alone.
    engine->drawMode = DrawMode::Pattern;
    engine->SetBitmapBrush(sticker, BrushProperties::Simple, false, true, Rgba(1, 2, 3, 4), true, true, nullptr);
    EXPECT_EQ(engine->customBrush, sticker);
    EXPECT_EQ(engine->customBrushWidth, 6);
    EXPECT_EQ(engine->customBrushHeight, 4);
    EXPECT_EQ(engine->customBrushWidthHalf, 3);
    EXPECT_EQ(engine->brushMode, BrushProperties::Simple);
    EXPECT_EQ(engine->paintColor, Rgba(1, 2, 3, 4));
    EXPECT_TRUE(engine->useLockArea && engine->useMaskLayerOnly && engine->useThreshold);
    EXPECT_EQ(engine->drawMode, DrawMode::Pattern) << "the caller sets the draw mode";
    // Only the flag after the colour differs from the first call, so that single argument must
    // switch all three lock flags, off as well as on.
    engine->SetBitmapBrush(sticker, BrushProperties::Simple, false, true, Rgba(1, 2, 3, 4), false, true, nullptr);
    EXPECT_FALSE(engine->useLockArea || engine->useMaskLayerOnly || engine->useThreshold);
}

// --- Strokes ------------------------------------------------------------------------------

TEST_F(TintworkTest, HoldingStillWithANonAdditiveBrushPaintsOnce) {
    Press({10.5f, 10.5f});
    ASSERT_EQ(At(10, 10), kRed);
    // The version tells whether the texture was written again, which equal pixels alone could not
    // show.
    const std::uint64_t version = engine->tex->version();
    engine->paintColor = kBlue;  // a repaint would now show
    for (int i = 0; i < 5; ++i) Hold({10.5f, 10.5f});
    EXPECT_EQ(At(10, 10), kRed) << "holding still must not paint again";
    EXPECT_EQ(engine->tex->version(), version) << "nor upload again";
    Hold({11.5f, 10.5f});
    EXPECT_EQ(At(11, 10), kBlue) << "moving paints";
}

TEST_F(TintworkTest, HoldingStillWithAnAdditiveBrushKeepsBlending) {
    // An additive brush is exempt from the rule that a still pointer paints once. Green drops from
    // the nail's 220 toward red's 0, so a second blend must leave it lower than the first.
    engine->useAdditiveColors = true;
    engine->brushAlphaStrength = 0.5f;
    Press({10.5f, 10.5f});
    const platform::Color32 once = At(10, 10);
    Hold({10.5f, 10.5f});
    EXPECT_NE(At(10, 10), once);
    EXPECT_LT(At(10, 10).g, once.g) << "each frame blends further toward red";
}

// A quick move (the points of two frames far apart) paints the whole way between them.
TEST_F(TintworkTest, LiveStrokesJoinEachFramesPointToTheLast) {
    // The points are 20 pixels apart and a dab is 5 wide, so two separate dabs would cover columns
    // 3 to 7 and 23 to 27 and leave 8 to 22 bare.
    Press({5.5f, 15.5f});
    Hold({25.5f, 15.5f});
    for (int x = 5; x <= 25; ++x)
        for (int y = 14; y <= 16; ++y) ASSERT_EQ(At(x, y), kRed) << "(" << x << ", " << y << ") between the points";
    EXPECT_EQ(At(15, 19), kNail) << "no wider than the brush";
}

// Leaving, the stroke goes on to the canvas's edge toward where the finger went; coming back,
// it starts afresh at the edge on the finger's way in, never joining the exit to the return.
TEST_F(TintworkTest, LeavingTheCanvasAndComingBackRestartsWhereTheWayInCrossesTheEdge) {
    auto* history = EnableUndo();
    Press({5.5f, 25.5f});
    Hold(kOffCanvas);
    EXPECT_TRUE(engine->wentOutside);
    // The line from (5.5, 25.5) to (-5, 5) is at about y = 17.7 when x is 1.5, hence pixel (1,
    // 17).
    EXPECT_EQ(At(1, 17), kRed) << "the way out is painted to the edge";
    // A second colour tells the way in from the way out.
    engine->paintColor = kBlue;
    Hold({30.5f, 5.5f});
    EXPECT_FALSE(engine->wentOutside);
    EXPECT_EQ(At(30, 5), kBlue) << "the re-entry point is painted";
    EXPECT_EQ(At(2, 5), kBlue) << "so is the way in from the edge";
    // A straight join from (5.5, 25.5) to (30.5, 5.5) would pass through (18, 15.5), so this pixel
    // would be blue.
    EXPECT_EQ(At(18, 15), kNail) << "nothing joins the exit to the re-entry";
    Release({30.5f, 5.5f});
    ASSERT_EQ(history->added.size(), 1u);
    // On the canvas the frames' points; off it, where the ways out and in pass a brush's
    // reach (radius 3, and one pixel) beyond the edge, on the lines to and from (-5, 5).
    const std::vector<glm::vec2>& points = history->added[0]->drawCoordinates;
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[0].x, 5.5f, 1e-3f);
    EXPECT_NEAR(points[0].y, 25.5f, 1e-3f);
    // Radius 3 plus one pixel puts the cut at x = -4. That is 9.5 of the 10.5 units travelled in
    // x, which gives y of about 6.95.
    EXPECT_NEAR(points[1].x, -4.0f, 1e-3f);
    EXPECT_NEAR(points[1].y, 25.5f - 20.5f * 9.5f / 10.5f, 1e-3f);
    EXPECT_NEAR(points[2].x, -4.0f, 1e-3f);
    // The way in is cut at the same x = -4. It lies 34.5 of 35.5 units back from the re-entry
    // point, which gives y of about 5.01.
    EXPECT_NEAR(points[2].y, 5.5f - 0.5f * 34.5f / 35.5f, 1e-3f);
    EXPECT_NEAR(points[3].x, 30.5f, 1e-3f);
    EXPECT_NEAR(points[3].y, 5.5f, 1e-3f);
    // Index 2 is the cut on the way in. A replay that ignored this mark would draw a line from
    // point 1 to point 2 as if the finger had never left.
    EXPECT_EQ(history->added[0]->freshStarts, (std::vector<std::uint32_t>{2})) << "the way in starts afresh";
}

TEST_F(TintworkTest, ComingBackAtTheExitPointStillPaints) {
    Press({5.5f, 5.5f});
    Hold(kOtherCollider);
    EXPECT_TRUE(engine->wentOutside);
    engine->paintColor = kBlue;
    // This is the last point painted before leaving. The check for a still pointer must not take
    // it for one, so leaving has to break the comparison with that point.
    Hold({5.5f, 5.5f});
    EXPECT_EQ(At(5, 5), kBlue);
}

TEST_F(TintworkTest, APressAtTheLastStrokesEndPointPaints) {
    Press({5.5f, 5.5f});
    Release({5.5f, 5.5f});
    engine->paintColor = kBlue;
    // As with a return from outside, the point left by the finished stroke must not make the new
    // press count as holding still.
    Press({5.5f, 5.5f});
    EXPECT_EQ(At(5, 5), kBlue) << "a new press is a new stroke, even on the same point";
}

TEST_F(TintworkTest, MissingEveryColliderShowsTheToastButAnotherColliderDoesNot) {
    std::vector<std::string> toasts;
    engine->showToast = [&](std::string_view m) { toasts.emplace_back(m); };
    // The ray hits the box, so the stroke is merely outside the canvas; the toast is kept for rays
    // that hit nothing.
    Press(kOtherCollider);
    EXPECT_TRUE(toasts.empty());
    Hold(kOffCanvas);
    EXPECT_EQ(toasts, std::vector<std::string>{"In Mouse Paint by use camera type"});
    EXPECT_TRUE(platform::Log::Contains("In Mouse Paint"));
}

TEST_F(TintworkTest, AConfinedStrokeMustStartOnTheCanvas) {
    auto* history = EnableUndo();
    engine->useLockArea = true;
    // The whole canvas is inside the region, so the lock cannot be what keeps a pixel from being
    // painted.
    SetLockRegion(*engine, [](int, int) { return true; });
    // The message comes from a ray that hits nothing. Its absence shows that a confined press off
    // the canvas ends the frame before that point, and before a step is begun.
    Press(kOffCanvas);
    EXPECT_FALSE(platform::Log::Contains("In Mouse Paint")) << "the frame ends at the press";
    EXPECT_FALSE(engine->drawUndoStep);
    Hold({5.5f, 5.5f});
    EXPECT_EQ(At(5, 5), kRed) << "held onto the canvas, it paints from then on";
    Release({5.5f, 5.5f});
    EXPECT_EQ(history->added.size(), 1u);
}

TEST_F(TintworkTest, ATapWithinOneFramePaintsOnce) {
    auto* history = EnableUndo();
    // Both events share one input frame, so a single Update sees press and release together. It
    // has to paint before it closes the step, or a quick tap would be lost.
    platform::Input::BeginFrame();
    platform::Input::PointerDown({7.5f, 7.5f});
    platform::Input::PointerUp({7.5f, 7.5f});
    Frame();
    EXPECT_EQ(At(7, 7), kRed);
    EXPECT_EQ(history->added.size(), 1u);
}

TEST_F(TintworkTest, NothingHappensWhilePaintingIsOff) {
    auto* history = EnableUndo();
    engine->drawEnabled = false;
    Press({5.5f, 5.5f});
    Hold({6.5f, 5.5f});
    Release({6.5f, 5.5f});
    EXPECT_EQ(At(5, 5), kNail);
    EXPECT_TRUE(history->added.empty());
    EXPECT_FALSE(platform::Log::Contains("In Mouse Paint"));
}

// --- Undo steps ---------------------------------------------------------------------------

struct StepKindCase {
    // The mode set on the engine, followed by the number expected in the step's type: 1 for solid
    // and pattern strokes, 0 for the custom brush, 2 for flood fill.
    DrawMode mode;
    int kind;
};
// Found by the test framework through argument lookup, so a failing case prints its mode rather
// than raw bytes.
void PrintTo(const StepKindCase& k, std::ostream* os) { *os << ToString(k.mode); }

class StrokeStepKind : public TintworkTest, public ::testing::WithParamInterface<StepKindCase> {};

TEST_P(StrokeStepKind, FollowsTheDrawModeAndCapturesTheBrush) {
    auto* history = EnableUndo();
    engine->customBrush = MakeTexture(2, 2, [](int, int) { return Rgba(1, 1, 1, 255); });
    // Loads the pixels and size of the image assigned just above, for the case whose mode stamps a
    // custom brush.
    engine->ReadCurrentCustomBrush();
    // The brush settings must be in place before the press, because the step under test is begun
    // in that frame.
    engine->drawMode = GetParam().mode;
    engine->brushSize = 4;
    Press({5.5f, 5.5f});
    ASSERT_TRUE(engine->drawUndoStep) << "a step runs from the first painted frame";
    Hold({6.5f, 5.5f});
    Hold({6.5f, 5.5f});
    Release({6.5f, 5.5f});
    ASSERT_EQ(history->added.size(), 1u);
    const UStep& step = *history->added[0];
    EXPECT_EQ(step.type, GetParam().kind);
    EXPECT_EQ(step.drawMode, GetParam().mode);
    EXPECT_EQ(step.brushSize, 4);
    EXPECT_EQ(step.paintColor, glm::vec4(1, 0, 0, 1));
    // The press and the two holds each give a point, although the second hold neither moves nor
    // paints. The release frame adds none.
    EXPECT_EQ(step.drawCoordinates.size(), 3u) << "one point per frame on the canvas, still frames included";
    EXPECT_FALSE(engine->drawUndoStep) << "released: no step runs";
}

INSTANTIATE_TEST_SUITE_P(Cases, StrokeStepKind,
                         ::testing::Values(StepKindCase{DrawMode::Default, 1}, StepKindCase{DrawMode::Pattern, 1},
                                           StepKindCase{DrawMode::CustomBrush, 0}, StepKindCase{DrawMode::FloodFill, 2}));

TEST_F(TintworkTest, WithoutUndoNoStepIsBuilt) {
    Press({5.5f, 5.5f});
    Hold({6.5f, 5.5f});
    EXPECT_FALSE(engine->drawUndoStep);
}

TEST_F(TintworkTest, CopyUndoPixelsBringsBackTheCanvasAsItWasSet) {
    engine->undoEnabled = true;
    // Sets the same texture again now that undo is on; the call in SetUp stored no base to go back
    // to.
    engine->SetDrawingTexture(source);
    Press({5.5f, 5.5f});
    Release({5.5f, 5.5f});
    ASSERT_EQ(At(5, 5), kRed);
    // The engine's own pixels are the destination here, so the restore overwrites the live canvas.
    engine->CopyUndoPixels(engine->pixels);
    EXPECT_EQ(engine->pixels, source->RawData());
    engine->UpdateTexture();
    EXPECT_EQ(engine->tex->RawData(), source->RawData()) << "the whole restored canvas is uploaded";
}

TEST_F(TintworkTest, CopyUndoPixelsWithoutABaseLeavesTheCanvas) {
    Press({5.5f, 5.5f});  // undo was off when the canvas was set: there is no base
    const auto painted = engine->pixels;
    engine->CopyUndoPixels(engine->pixels);
    EXPECT_EQ(engine->pixels, painted);
}

// --- Uploads ------------------------------------------------------------------------------

TEST_F(TintworkTest, AFrameUploadsOnlyTheRectangleItChanged) {
    // SetUp's upload of the full canvas is still pending. Without clearing it, the rectangle would
    // cover more than this press changed.
    engine->tex->ClearPendingUpload();
    Press({20.5f, 15.5f});
    const platform::PixelRect up = engine->tex->PendingUpload();
    // The dab is centred in pixel (20, 15) and reaches two pixels each way, so it covers columns
    // 18 to 22 and rows 13 to 17.
    EXPECT_EQ(up.x, 18);
    EXPECT_EQ(up.y, 13);
    EXPECT_EQ(up.width, 5);
    EXPECT_EQ(up.height, 5);
    EXPECT_EQ(engine->tex->RawData(), engine->pixels);
    EXPECT_FALSE(engine->textureNeedsUpdate);
}

TEST_F(TintworkTest, UpdateTextureAfterADirectWriteUploadsEverything) {
    engine->tex->ClearPendingUpload();
    // Writes straight into the pixels, so no dab has recorded a changed rectangle. UpdateTexture
    // then has to take the full canvas, or this far corner would never be shown.
    SetPixel(*engine, 39, 29, kBlue);
    engine->UpdateTexture();
    EXPECT_EQ(Shown(39, 29), kBlue);
    const platform::PixelRect up = engine->tex->PendingUpload();
    EXPECT_EQ(up.width, kW);
    EXPECT_EQ(up.height, kH);
}

// --- Queries and immediate stamps ---------------------------------------------------------

struct InsideCase {
    const char* name;
    glm::vec2 screen;
    bool inside;
};
void PrintTo(const InsideCase& k, std::ostream* os) { *os << k.name; }

class InsideMask : public TintworkTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(InsideMask, IsTheLockByteUnderThePoint) {
    // Covers pixels 10 to 19 each way. A point is cut down to its pixel, so 19.9 is still in
    // column 19 and inside, while 20.1 falls in column 20 and is outside.
    SetLockRegion(*engine, [](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20; });
    EXPECT_EQ(engine->IsRaycastInsideMask(GetParam().screen), GetParam().inside) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, InsideMask,
                         ::testing::Values(InsideCase{"inside the region", {15.5f, 15.5f}, true},
                                           InsideCase{"on the canvas, outside the region", {5.5f, 15.5f}, false},
                                           InsideCase{"region's last pixel", {19.9f, 19.9f}, true},
                                           InsideCase{"just past it", {20.1f, 19.9f}, false},
                                           InsideCase{"nothing hit", kOffCanvas, false},
                                           InsideCase{"another collider first", kOtherCollider, false}));

TEST_F(TintworkTest, IsRaycastInsideMaskWithoutARegionIsFalse) {
    EXPECT_FALSE(engine->IsRaycastInsideMask({15.5f, 15.5f}));
}

// Adds an object whose position takes the place of the pointer. It sits at z = -1, in front of the
// canvas, and has no collider that a ray could hit.
class ImmediateDrawTest : public TintworkTest {
protected:
    platform::GameObject point{"DrawPoint"};
    // Puts the draw point over a screen point (which is the canvas point on the canvas).
    void PlaceAt(glm::vec2 screen) { point.transform().localPosition = WorldAtScreen(screen, -1); }
};

TEST_F(ImmediateDrawTest, StampsAtTheObjectAndUploadsAtOnce) {
    engine->drawEnabled = false;  // immediate stamps do not wait for the frame
    auto sticker = MakeTexture(3, 3, [](int, int) { return Rgba(5, 6, 7, 255); });
    engine->SetBitmapBrush(sticker, BrushProperties::Simple, false, true, engine->paintColor, false, true, nullptr);
    engine->drawMode = DrawMode::CustomBrush;
    PlaceAt({20.5f, 10.5f});
    engine->ImmediateDraw(&point);
    EXPECT_NEAR(engine->pixelUV_t.x, 20.5f, 1e-3f);
    EXPECT_NEAR(engine->pixelUV_t.y, 10.5f, 1e-3f);
    // The 3 x 3 sticker is centred in pixel (20, 10) and covers columns 19 to 21 and rows 9 to 11.
    // Two opposite corners are checked, then the first pixel past the right edge.
    EXPECT_EQ(Shown(19, 9), Rgba(5, 6, 7, 255));
    EXPECT_EQ(Shown(21, 11), Rgba(5, 6, 7, 255));
    EXPECT_EQ(Shown(22, 11), kNail);
    EXPECT_TRUE(platform::Log::Contains("Drawing custom brush from immediate draw"));
}

struct ImmediateCase {
    const char* name;
    DrawMode mode;
    BrushProperties brush;
    glm::vec2 at;
    const char* log;  // nullptr: none expected
    // Tells whether the texture's pixel (10, 10) must differ from the nail colour afterwards.
    bool paints;
};
void PrintTo(const ImmediateCase& k, std::ostream* os) { *os << k.name; }

class ImmediateDrawModes : public ImmediateDrawTest, public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateDrawModes, PaintOrLogByMode) {
    const ImmediateCase& k = GetParam();
    // Loaded for each case, so the pattern cases have a picture to paint from; its green differs
    // from the nail colour as clearly as the solid red does.
    engine->ReadCurrentCustomPattern(MakeTexture(1, 1, [](int, int) { return Rgba(0, 200, 0, 255); }));
    engine->drawMode = k.mode;
    engine->brushMode = k.brush;
    PlaceAt(k.at);
    engine->ImmediateDraw(&point);
    if (k.log) {
        EXPECT_TRUE(platform::Log::Contains(k.log)) << k.name;
    }
    // Reads the texture without calling UpdateTexture, so the painting cases also require
    // ImmediateDraw to upload by itself.
    EXPECT_EQ(Shown(10, 10) != kNail, k.paints) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImmediateDrawModes,
    ::testing::Values(
        ImmediateCase{"solid", DrawMode::Default, BrushProperties::Default, {10.5f, 10.5f}, nullptr, true},
        ImmediateCase{
            "default mode with a pattern brush", DrawMode::Default, BrushProperties::Pattern, {10.5f, 10.5f}, nullptr, true},
        ImmediateCase{"pattern", DrawMode::Pattern, BrushProperties::Pattern, {10.5f, 10.5f}, nullptr, true},
        ImmediateCase{"unknown mode",
                      DrawMode::FloodFill,
                      BrushProperties::Default,
                      {10.5f, 10.5f},
                      "TWK: Unknown drawing mode:FloodFill",
                      false},
        ImmediateCase{"ray misses", DrawMode::Default, BrushProperties::Default, kOffCanvas, "WENT OUTSIDE COLLIDER",
                      false},
        ImmediateCase{"other collider", DrawMode::Default, BrushProperties::Default, kOtherCollider,
                      "HIT SOME OTHER COLLIDER", false}));

TEST_F(ImmediateDrawTest, PatternDabShowsThePatternColour) {
    engine->ReadCurrentCustomPattern(MakeTexture(1, 1, [](int, int) { return Rgba(0, 200, 0, 255); }));
    engine->drawMode = DrawMode::Default;
    // The draw mode stays Default, so it is the brush mode that makes the dab take the pattern's
    // green over the red paint colour.
    engine->brushMode = BrushProperties::Pattern;
    PlaceAt({10.5f, 10.5f});
    engine->ImmediateDraw(&point);
    EXPECT_EQ(Shown(10, 10), Rgba(0, 200, 0, 255));
}

// --- Raycast layers -----------------------------------------------------------------------

TEST_F(TintworkTest, OnlyLayersInThePaintMaskAreHit) {
    // With the full canvas in the region, the answers below depend on the layer mask alone.
    SetLockRegion(*engine, [](int, int) { return true; });
    object.layer = platform::LayerMask::NameToLayer("Paint");
    engine->paintLayerMask = platform::LayerMask::GetMask({"Paint"});
    EXPECT_TRUE(engine->IsRaycastInsideMask({15.5f, 15.5f}));
    // The object stays on the Paint layer while the mask now admits a different one, so the ray
    // passes the canvas by.
    engine->paintLayerMask = platform::LayerMask::GetMask({"UI"});
    EXPECT_FALSE(engine->IsRaycastInsideMask({15.5f, 15.5f}));
    Press({15.5f, 15.5f});
    EXPECT_EQ(At(15, 15), kNail) << "a canvas on a layer outside the mask takes no strokes";
}

TEST_F(TintworkTest, TheNearestColliderDecides) {
    // A box in front of the canvas's middle: strokes there hit another collider first.
    platform::GameObject cover("Cover");
    // At z = -2 the box is nearer than the canvas at 0. It covers screen 18 to 22 by 13 to 17, so
    // the press at (20.5, 15.5) meets it first.
    cover.transform().localPosition = WorldAtScreen({20, 15}, -2);
    cover.AddComponent<platform::BoxCollider>()->size = {4, 4, 1};
    Press({20.5f, 15.5f});
    EXPECT_TRUE(engine->wentOutside);
    EXPECT_EQ(At(20, 15), kNail);
    // Clear of the box, the same held pointer reaches the canvas, and the stroke paints without a
    // new press.
    Hold({5.5f, 5.5f});
    EXPECT_EQ(At(5, 5), kRed);
}

}  // namespace
}  // namespace lacquerly
