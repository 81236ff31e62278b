// Decoration gestures on the nail: selection, dragging with the edge search, resizing and
// turning with the handle, and the undo steps they record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "nail_editor/HandleGesture.h"
#include "nail_editor/NailSceneFixture.h"
#include "nail_editor/PlacementSpiral.h"

namespace lacquerly::testing {
namespace {

// The turn of a rotation about +z, in degrees from +x toward +y, within (-180, 180].
float TurnDegrees(glm::quat q) {
    // Turns the local x axis and reads the angle of its image. A quarter turn sends (1, 0, 0) to
    // (0, 1, 0), and atan2(1, 0) gives 90 degrees.
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// --- Arithmetic -------------------------------------------------------------------------------

struct SizeCase {
    float ratio, distance, size;
};
class ResizeSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResizeSize, IsRatioTimesWholePixelsWithin30To130) {
    EXPECT_FLOAT_EQ(HandleGesture::ClampedSize(GetParam().ratio, GetParam().distance), GetParam().size);
}

// The distance loses its fraction before the ratio multiplies it, and the range is applied last.
// Ratio 2 at 20.7 gives 2 * 20 = 40 and not 41.4; ratio 1 at 29.99 gives 29, raised to 30; ratio
// 1.5 at 87 gives 130.5, lowered to 130; and 0.9 counts as 0 pixels, which also ends at 30.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeSize,
                         ::testing::Values(SizeCase{1.0f, 0.9f, 30.0f},   // within a pixel of the centre
                                           SizeCase{1.0f, 64.9f, 64.0f},  // whole pixels only
                                           SizeCase{2.0f, 20.7f, 40.0f},  // steps of the ratio
                                           SizeCase{0.8f, 100.0f, 80.0f}, SizeCase{1.0f, 29.99f, 30.0f},  // below the range
                                           SizeCase{1.5f, 87.0f, 130.0f},  // just above it
                                           SizeCase{1.0f, 5000.0f, 130.0f}));

TEST(ResizeRatio, IsSizePerPixelWithAStartOnTheCentreCountedOnePixelAway) {
    const struct {
        float size, distance, ratio;
    } cases[] = {{100.0f, 50.0f, 2.0f}, {60.0f, 120.0f, 0.5f}, {100.0f, 0.0f, 100.0f}, {100.0f, 0.4f, 100.0f}};
    // The ratio is size over distance, with a distance below one pixel taken as one: 60 at 120
    // gives 0.5, while 100 at 0.4 gives 100 and not 250. This keeps a start on the centre from
    // dividing by zero.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HandleGesture::Ratio(c.size, c.distance), c.ratio) << c.size << " at " << c.distance;
}

// The offset runs from the decoration's centre to the touch, with y upward; the degrees are the
// turn expected about +z.
struct TurnCase {
    glm::vec2 offset;
    float degrees;
};
class HandleTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HandleTurn, PointsTheBottomRightCornerAtTheTouch) {
    const glm::quat q = HandleGesture::TurnToward({GetParam().offset, 0.0f});
    EXPECT_NEAR(TurnDegrees(q), GetParam().degrees, 1e-3f);
    // The local direction toward the bottom-right corner, at -45 degrees, points at the touch.
    const glm::vec3 corner = q * glm::normalize(glm::vec3(1, -1, 0));
    // Both vectors have length one, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(glm::dot(glm::vec2(corner), glm::normalize(GetParam().offset)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs((q * glm::vec3(0, 0, 1)).z), 1.0f, 1e-6f) << "the forward axis stays on +z";
}

// The corner rests at -45 degrees, so the turn is the touch's angle plus 45. Straight up is 90 +
// 45 = 135; straight left is 180 + 45 = 225, which reads as -135 in the range of TurnDegrees.
INSTANTIATE_TEST_SUITE_P(Cases, HandleTurn,
                         ::testing::Values(TurnCase{{40, -40}, 0.0f},    // below right: unturned
                                           TurnCase{{30, 0}, 45.0f},     // straight right
                                           TurnCase{{0, 25}, 135.0f},    // straight up
                                           TurnCase{{-10, 0}, -135.0f},  // straight left
                                           TurnCase{{-5, -5}, -90.0f}));

// --- In the scene -----------------------------------------------------------------------------

class DecoScene : public NailScene {
protected:
    // A decal at the nail's centre, selected and past its delayed self-selection.
    platform::GameObject* Placed(int item = 0) {
        // The short run lets the delayed self-selection happen here, so that it cannot fire in the
        // middle of a case. After several calls the decoration placed last holds the selection.
        platform::GameObject* d = AddDecal(item);
        platform::Engine::RunSeconds(0.15);
        return d;
    }
    static Deco& DecoOf(platform::GameObject* o) { return *o->GetComponent<Deco>(); }
    static glm::vec2 CentreOnScreen(platform::GameObject* o) { return ScreenOfWorld(o->transform().position()); }
    // A touch at `screen`, then `call` on the decoration, as its controls do.
    static void TouchAnd(glm::vec2 screen, const std::function<void()>& call) {
        platform::Input::PointerMove(screen);
        call();
    }
    // A real drag through the event system, from one screen point to another.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 12) {
        // Both ends are included, so the default of 12 frames makes 13 evenly spaced points.
        std::vector<glm::vec2> points;
        for (int i = 0; i <= frames; ++i) points.push_back(from + (to - from) * (float(i) / float(frames)));
        StrokeScreen(points);
    }
};

// The decoration's own methods are called directly here with the pointer moved beforehand, so the
// numbers depend on the touch points alone and not on how the event system delivers a drag.
TEST_F(DecoScene, ThroughTheHandleTheSizeFollowsTheDistanceFromTheCentre) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    const glm::vec2 centre = CentreOnScreen(d);
    // The handle sits toward the bottom-right corner of the 100 x 100 decoration.
    TouchAnd(centre + glm::vec2(50, -50), [&] { deco.StartEditing(); });
    // The start lies (50, -50) from the centre, a distance of sqrt(5000), about 70.71, so a width
    // of 100 gives a ratio of about 1.414 for the whole gesture.
    const float ratio = 100.0f / std::sqrt(5000.0f);
    EXPECT_NEAR(deco.ratio, ratio, 1e-4f);
    EXPECT_NEAR(deco.distance, std::sqrt(5000.0f), 1e-3f);

    // The offset (0.4, -0.3) is half a pixel long, which truncates to 0 and is raised to the
    // smallest size. The next touch, about 424 pixels away, would give about 600 and is held at
    // the largest.
    TouchAnd(centre + glm::vec2(0.4f, -0.3f), [&] { deco.Edit(); });
    EXPECT_EQ(d->transform().size(), glm::vec2(30, 30)) << "within a pixel of the centre";
    TouchAnd(centre + glm::vec2(300, -300), [&] { deco.Edit(); });
    EXPECT_EQ(d->transform().size(), glm::vec2(130, 130)) << "far away";
    TouchAnd(centre + glm::vec2(40, -41), [&] { deco.Edit(); });
    // The distance is sqrt(3281), about 57.28, of which 57 whole pixels count: 57 * 1.414 is about
    // 80.6.
    const float expected = ratio * std::trunc(std::sqrt(40.0f * 40.0f + 41.0f * 41.0f));
    EXPECT_NEAR(d->transform().size().x, expected, 1e-3f);
    EXPECT_EQ(d->transform().size().x, d->transform().size().y);
    // The touch is at about -45.7 degrees, so the turn comes to about -0.7: the gesture began on
    // the diagonal of an unturned decoration.
    EXPECT_NEAR(TurnDegrees(d->transform().rotation()), glm::degrees(std::atan2(-41.0f, 40.0f)) + 45.0f, 1e-2f);
}

TEST_F(DecoScene, AnOddSizedDecorationBecomesSquareAndInRangeAtTheFirstEdit) {
    OpenNail();
    platform::GameObject* d = Placed();
    d->transform().SetSize({200, 80});
    Deco& deco = DecoOf(d);
    const glm::vec2 centre = CentreOnScreen(d);
    TouchAnd(centre + glm::vec2(60, -60), [&] { deco.StartEditing(); });
    TouchAnd(centre + glm::vec2(61, -60), [&] { deco.Edit(); });
    const glm::vec2 size = d->transform().size();
    EXPECT_EQ(size.x, size.y);
    // The ratio comes from the width. The second touch is 85.6 pixels away, so 85 * 200 / 84.85 is
    // about 200 and is held at 130; the height of 80 would have given about 80 instead.
    EXPECT_EQ(size.x, 130.0f) << "200 wide at the start: ratio 200 / 85 gives more than 130";
}

// A press on the very centre made the ratio unbounded, and the next edit there gave a size
// that is not a number.
TEST_F(DecoScene, AGestureStartedOnTheCentreStillGivesARealSize) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    const glm::vec2 centre = CentreOnScreen(d);
    // A distance of 0 counts as one pixel, so the ratio is 100 / 1 = 100.
    TouchAnd(centre, [&] { deco.StartEditing(); });
    EXPECT_TRUE(std::isfinite(deco.ratio));
    // The distance truncates to 0, and 100 * 0 is raised to 30. At (20, -20) the 28 whole pixels
    // give 2800, which is held at 130.
    TouchAnd(centre, [&] { deco.Edit(); });
    EXPECT_EQ(d->transform().size(), glm::vec2(30, 30));
    TouchAnd(centre + glm::vec2(20, -20), [&] { deco.Edit(); });
    EXPECT_TRUE(std::isfinite(d->transform().size().x));
    EXPECT_EQ(d->transform().size().x, 130.0f) << "the ratio of a press on the centre is the width per pixel";
}

TEST_F(DecoScene, DraggingOffTheNailStopsOnTheFirstLockPointTowardTheCanvasCentre) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    const glm::vec2 canvasCentre = ScreenOfWorld(Find("PaintEngine")->transform().position());
    const glm::vec2 touch = canvasCentre + glm::vec2(330, 140);  // right of the nail
    // The touch has to start off the nail, or Reposition would place the decoration there without
    // any edge search and the checks below would prove nothing.
    ASSERT_FALSE(paint().IsRaycastInsideMask(touch));
    TouchAnd(touch, [&] { deco.Reposition(); });

    EXPECT_TRUE(deco.borderHit);
    const glm::vec2 at = CentreOnScreen(d);
    EXPECT_TRUE(paint().IsRaycastInsideMask(at)) << "the centre lies on the nail";
    // The unit vector along the walk. Stepping 1.5 pixels back along it from the stopping point
    // must leave the nail, which bounds how far past the edge the search may stop.
    const glm::vec2 way = glm::normalize(canvasCentre - touch);
    EXPECT_FALSE(paint().IsRaycastInsideMask(at - way * 1.5f)) << "and on its edge, the first point met";
    // With `way` of length one, the cross product below is the distance in pixels between the
    // stopping point and the line from the touch to the canvas centre.
    const glm::vec2 side = at - touch;
    EXPECT_NEAR(side.x * way.y - side.y * way.x, 0.0f, 0.05f) << "on the straight line toward the canvas centre";
    EXPECT_EQ(d->transform().localPosition.z, 0.0f);
    // The last step is still the one left by placing the decoration, of type -1; a move or a
    // resize leaves one of type -2.
    EXPECT_EQ(undo().steps.back()->type, -1) << "the edge search records no step";
    EXPECT_FALSE(deco.hasMoved);
}

// The edge search walked until it met the lock region, for ever when the walk's end, the
// canvas centre, lies outside it.
TEST_F(DecoScene, TheEdgeSearchEndsAndLeavesTheDecorationWhenItMeetsNoNail) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    // A lock region on the nail's left side only: the canvas centre is outside it.
    Tintwork& p = paint();
    // Columns 0 to 79 are marked as lock region and all others cleared. The walk below starts on
    // the right and ends at the canvas centre, so it meets no marked pixel on its way.
    for (int y = 0; y < p.texHeight; ++y)
        for (int x = 0; x < p.texWidth; ++x) p.lockMaskPixels[p.PixelIndex(x, y)] = x < 80 ? 1 : 0;
    p.LockRegionChanged(true);
    // Taken before the touch, so that a search that finds nothing can be seen to leave no trace in
    // the placement.
    const glm::vec3 before = d->transform().localPosition;
    const glm::vec2 canvasCentre = ScreenOfWorld(Find("PaintEngine")->transform().position());
    TouchAnd(canvasCentre + glm::vec2(400, -100), [&] { deco.Reposition(); });
    EXPECT_FALSE(deco.borderHit);
    EXPECT_EQ(d->transform().localPosition, before) << "the decoration stays where it was";
    // posToCheck holds the last point the search looked at. Its lying on the canvas centre shows
    // that the walk was completed and did not give up early.
    EXPECT_LT(glm::distance(glm::vec2(deco.posToCheck), canvasCentre), 1e-3f)
        << "the walk went as far as the canvas centre";
}

TEST_F(DecoScene, ThreeDragsInOneSelectionAreUndoneTogether) {
    OpenNail();
    platform::GameObject* d = Placed();
    const glm::vec3 start = d->transform().localPosition;
    const std::size_t stepsBefore = undo().steps.size();
    glm::vec2 at = CentreOnScreen(d);
    // The centre is read again after each drag, because the edge search may stop the decoration
    // short of the pointer and the next press has to land on it.
    for (glm::vec2 move : {glm::vec2(60, 30), glm::vec2(-40, 70), glm::vec2(20, -120)}) {
        Drag(at, at + move);
        at = CentreOnScreen(d);
    }
    // Without a real net movement the undo check below would pass even if the undo did nothing.
    EXPECT_GT(glm::distance(d->transform().localPosition, start), 20.0f);
    EXPECT_EQ(undo().steps.size(), stepsBefore + 1) << "one move step per selection";
    undo().UndoLastStep();
    EXPECT_NEAR(glm::distance(d->transform().localPosition, start), 0.0f, 1e-3f);
}

TEST_F(DecoScene, AFirstDragOffTheNailRecordsTheStepAtTheFirstEventOnTheNail) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    const glm::vec2 canvasCentre = ScreenOfWorld(Find("PaintEngine")->transform().position());
    // This touch is off the nail, so the decoration goes to the edge and no step is recorded for
    // it.
    TouchAnd(canvasCentre + glm::vec2(-420, 0), [&] { deco.Reposition(); });
    const std::size_t steps = undo().steps.size();
    EXPECT_EQ(undo().steps.back()->type, -1);
    // The step recorded by the next event must hold this placement, from before that event moves
    // the decoration, so an undo returns to the edge and not to the spot where the decoration was
    // first placed.
    const glm::vec3 atTheEdge = d->transform().localPosition;
    TouchAnd(canvasCentre + glm::vec2(40, 60), [&] { deco.Reposition(); });
    ASSERT_EQ(undo().steps.size(), steps + 1);
    EXPECT_EQ(undo().steps.back()->type, -2);
    EXPECT_NEAR(glm::distance(glm::vec2(atTheEdge), undo().steps.back()->stickerLocalPos), 0.0f, 1e-3f)
        << "the step holds the placement at that moment";
    // A further move in the same selection joins the step already recorded.
    TouchAnd(canvasCentre + glm::vec2(10, 10), [&] { deco.Reposition(); });
    EXPECT_EQ(undo().steps.size(), steps + 1);
}

TEST_F(DecoScene, EachResizeGestureIsUndoneOnItsOwn) {
    OpenNail();
    platform::GameObject* d = Placed();
    Deco& deco = DecoOf(d);
    const glm::vec2 centre = CentreOnScreen(d);
    // StartEditing opens a new undo step on each call, and the Edit that follows changes the
    // decoration. One centre serves both gestures, since resizing does not move it.
    auto gesture = [&](glm::vec2 to) {
        TouchAnd(centre + glm::vec2(50, -50), [&] { deco.StartEditing(); });
        TouchAnd(centre + to, [&] { deco.Edit(); });
    };
    gesture({30, -30});
    const glm::vec2 first = d->transform().size();
    const glm::quat firstTurn = d->transform().rotation();
    // The second gesture starts from the size the first one left, about 59.4: its ratio is 59.4 /
    // 70.71 = 0.84, and 90 pixels give about 75.6, with a turn of 45 degrees. Both size and turn
    // therefore differ from the first, and the undo has to restore both.
    gesture({90, 0});
    undo().UndoLastStep();
    EXPECT_EQ(d->transform().size(), first);
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(d->transform().rotation(), firstTurn)), 1.0f, 1e-5f);
    undo().UndoLastStep();
    EXPECT_EQ(d->transform().size(), glm::vec2(100, 100));
    EXPECT_NEAR(TurnDegrees(d->transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(DecoScene, TheHandleResizesAndTurnsWithoutMovingTheDecoration) {
    OpenNail();
    platform::GameObject* d = Placed();
    // The handle's picture: the control that takes the touches is a wider square around it.
    platform::GameObject* handle = d->FindChild("SelectionFrame/Handle/Art");
    ASSERT_TRUE(handle && handle->activeInHierarchy());
    const glm::vec3 centre = d->transform().position();
    // The drag goes through the event system and must begin on the handle itself, so its screen
    // position is taken from the picture. The movement runs across the diagonal from centre to
    // handle, which both lengthens the distance and turns the decoration counter-clockwise.
    const glm::vec2 grip = ScreenOfWorld(handle->transform().position());
    Drag(grip, grip + glm::vec2(60, 60));  // out and up: larger, turned
    EXPECT_EQ(glm::vec2(d->transform().position()), glm::vec2(centre));
    EXPECT_GT(d->transform().size().x, 100.0f);
    EXPECT_GT(TurnDegrees(d->transform().rotation()), 10.0f);
    // The handle takes its new place in a frame of its own after the size changes, so one frame
    // runs before its position is compared.
    platform::Engine::RunFrames(1);
    // The handle stays just outside the grown frame's bottom-right corner: the frame is 14
    // units wider on each side, and the handle's centre 29 units beyond its corner.
    const glm::vec2 half = d->transform().size() / 2.0f + 14.0f + 29.0f;
    // For a decoration 100 wide the handle would be at (93, -93), as 50 + 14 + 29 = 93.
    // TransformPoint carries that local point through the turn as well.
    const glm::vec3 expected = d->transform().TransformPoint({half.x, -half.y, 0});
    EXPECT_LT(glm::distance(glm::vec2(handle->transform().position()), glm::vec2(expected)), 0.5f);
    EXPECT_EQ(undo().steps.back()->type, -2);
}

// --- The controls' touch squares ------------------------------------------------------------

// The handle and the delete control keep their 72-unit pictures just outside their corners,
// and take touches over a square of at least 144 units reaching outward from the corner.
class ControlTouch : public DecoScene {
protected:
    // The square as it lies on screen, taken at one moment: it goes stale as soon as the
    // decoration is resized, turned or moved.
    struct Square {
        glm::vec2 centre;
        std::array<glm::vec2, 4> corners;  // on screen, each 3 units inside the square's corner
        glm::vec2 size;                    // in reference units
    };
    static Square TouchSquare(platform::GameObject* d, const std::string& control) {
        platform::GameObject* touch = d->FindChild("SelectionFrame/" + control);
        EXPECT_TRUE(touch && touch->activeInHierarchy()) << control;
        const platform::Transform& t = touch->transform();
        // Pulling the corners in by 3 units keeps a touch there from falling on the border, where
        // rounding could decide whether it hits.
        const glm::vec2 half = t.size() / 2.0f - 3.0f;
        Square s{ScreenOfWorld(t.position()), {}, t.size()};
        // The order is bottom left, bottom right, top right, top left, in the decoration's own
        // axes. The cases below rely on it: index 1 is the outermost corner of the handle's square
        // and index 3 that of the delete control's.
        const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
            s.corners[static_cast<std::size_t>(i)] = ScreenOfWorld(t.TransformPoint(glm::vec3(half * signs[i], 0.0f)));
        return s;
    }
    void Tap(glm::vec2 at) {
        Queue([at] { platform::Input::PointerDown(at); });
        Queue([at] { platform::Input::PointerUp(at); });
        RunPending();
    }
};

TEST_F(ControlTouch, BothControlsKeepTheirPicturesAndTakeTouchesOverAWideSquare) {
    OpenNail();
    platform::GameObject* d = Placed();
    for (const char* control : {"Handle", "Delete"}) {
        const Square s = TouchSquare(d, control);
        EXPECT_GE(s.size.x, 144.0f) << control;
        EXPECT_GE(s.size.y, 144.0f) << control;
        platform::GameObject* art = d->FindChild(std::string("SelectionFrame/") + control + "/Art");
        ASSERT_NE(art, nullptr) << control;
        EXPECT_EQ(art->transform().size(), glm::vec2(72, 72)) << control << ": its picture keeps its size";
        // The picture's centre where it always was: 29 units beyond the frame's corner, 14
        // units outside the decoration's.
        const glm::vec2 half = d->transform().size() / 2.0f + 14.0f + 29.0f;
        // The handle belongs to the bottom-right corner and the delete control to the top-left
        // one, hence the mirrored signs.
        const glm::vec3 want = d->transform().TransformPoint(
            std::string(control) == "Handle" ? glm::vec3(half.x, -half.y, 0) : glm::vec3(-half.x, half.y, 0));
        EXPECT_LT(glm::distance(glm::vec2(art->transform().position()), glm::vec2(want)), 0.5f) << control;
    }
}

TEST_F(ControlTouch, ADragFromAnyCornerOfTheHandlesSquareResizesWithoutASnap) {
    OpenNail();
    platform::GameObject* d = Placed();
    // Points 0 to 3 are the corners of the square and 4 is its centre.
    for (int point = 0; point < 5; ++point) {
        // The decoration as placed, its square where the controls' pins put it.
        d->transform().SetSize({100, 100});
        // The controls follow the restored size in the next frame; measuring the square before
        // that would give the place it had during the previous drag.
        platform::Engine::RunFrames(1);
        const Square s = TouchSquare(d, "Handle");
        const glm::vec2 grip = point < 4 ? s.corners[static_cast<std::size_t>(point)] : s.centre;
        const glm::vec3 centre = d->transform().position();
        // The rotation is not reset between points, so each drag is compared with the turn it
        // started from.
        const float turnBefore = TurnDegrees(d->transform().rotation());
        const glm::vec2 fromCentre = grip - ScreenOfWorld(centre);
        // Straight away from the centre by 30 %: larger (by less, as the size is measured
        // from where the drag began), not turned.
        Drag(grip, grip + fromCentre * 0.3f);
        EXPECT_EQ(glm::vec2(d->transform().position()), glm::vec2(centre)) << "point " << point;
        EXPECT_GT(d->transform().size().x, 110.0f) << "point " << point;
        EXPECT_NEAR(TurnDegrees(d->transform().rotation()), turnBefore, 0.5f)
            << "a grip beside the picture does not snap the decoration round; point " << point;
    }
    d->transform().SetSize({100, 100});
    platform::Engine::RunFrames(1);
    // A quarter turn around the centre turns it a quarter.
    const glm::vec2 centre = CentreOnScreen(d);
    // The bottom-right corner of the square, the one farthest from the decoration's centre, gives
    // the longest lever for the turn.
    const glm::vec2 grip = TouchSquare(d, "Handle").corners[1];
    const float turnBefore = TurnDegrees(d->transform().rotation());
    std::vector<glm::vec2> arc;
    const glm::vec2 r = grip - centre;
    // Rotates the grip's offset about the centre in steps of 90 / 12 = 7.5 degrees. The radius
    // stays the same, so the gesture asks for a turn without a change of size.
    for (int i = 0; i <= 12; ++i) {
        const float a = glm::radians(90.0f) * float(i) / 12.0f;
        arc.push_back(centre + glm::vec2(r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)));
    }
    StrokeScreen(arc);
    // The remainder brings the difference back within half a turn either way: from 170 to -100 the
    // plain difference is -270, which reads as 90.
    EXPECT_NEAR(std::remainder(TurnDegrees(d->transform().rotation()) - turnBefore, 360.0f), 90.0f, 1.0f);
}

TEST_F(ControlTouch, ATapAnywhereOnTheDeleteSquareDeletesAndJustBesideItDoesNot) {
    OpenNail();
    // Each point needs a fresh decoration, because the tap on the previous one has deleted its
    // own.
    for (int corner = 0; corner < 5; ++corner) {
        platform::GameObject* d = Placed(corner);
        const Square s = TouchSquare(d, "Delete");
        const glm::vec2 at = corner < 4 ? s.corners[static_cast<std::size_t>(corner)] : s.centre;
        // Just outside the square's outer corner first (up and to the left): nothing.
        const glm::vec2 outer = s.corners[3] + glm::normalize(s.corners[3] - s.centre) * 8.0f;
        Tap(outer);
        EXPECT_TRUE(d->activeSelf()) << "a tap beside the square leaves the decoration";
        // The delete control is shown on a selected decoration, so without the selection the
        // second tap would test nothing; the case ends here with a failure.
        if (!Deco::currentDeco || &Deco::currentDeco->gameObject() != d) {
            ADD_FAILURE() << "the decoration lost its selection";
            return;
        }
        Tap(at);
        EXPECT_FALSE(d->activeSelf()) << "a tap on point " << corner << " of the delete square";
    }
}

TEST_F(DecoScene, SelectingAnotherDecorationPutsTheFirstBackOnTopOfTheOthers) {
    OpenNail();
    platform::GameObject* a = Placed(0);
    platform::GameObject* b = Placed(1);
    platform::GameObject* c = Placed(2);
    // New decorations land close together around the centre. Moving the first and the third apart
    // makes sure that the press below hits the one it is meant for.
    a->transform().localPosition = {-120, 0, 0};
    c->transform().localPosition = {120, 0, 0};
    ASSERT_EQ(&Deco::currentDeco->gameObject(), c);
    // A press on `a`.
    StrokeScreen({CentreOnScreen(a)});
    EXPECT_EQ(&Deco::currentDeco->gameObject(), a);
    // The selected decoration is held under a parent of its own, apart from the unselected ones.
    // On losing the selection it returns to the holder as the last child, and so is drawn over its
    // siblings.
    EXPECT_EQ(a->parent(), &tempParent());
    EXPECT_FALSE(c->GetChild(0)->activeSelf()) << "the other's frame is hidden";
    EXPECT_EQ(c->parent(), &decosHolder());
    EXPECT_EQ(c->GetSiblingIndex(), decosHolder().childCount() - 1) << "above the other unselected decorations";
    EXPECT_EQ(b->parent(), &decosHolder());
}

TEST_F(DecoScene, StrokesPaintOnlyWhileNoDecorationIsSelected) {
    OpenNail();
    platform::GameObject* d = Placed();
    // Moved out of the stroke's way, so that a canvas left unpainted is due to the selection and
    // not to a press landing on the decoration.
    d->transform().localPosition = {0, -200, 0};
    const std::vector<std::uint8_t> before = paint().pixels;
    Stroke({40, 250}, {260, 250});
    EXPECT_EQ(DifferingPixels(before, paint().pixels), 0);
    Click(Menu("CatalogueButtons/ButtonBrush"));  // puts the decoration down
    EXPECT_FALSE(Deco::currentDeco);
    Stroke({40, 250}, {260, 250});
    // The middle of the same stroke, now in the colour of the first swatch, shows that the brush
    // works again once nothing is selected.
    EXPECT_EQ(CanvasAt(150, 250), SwatchColour(0));
}

TEST_F(DecoScene, ANewDecorationTakesTheSelectionBackWhenItSelectsItself) {
    OpenNail();
    platform::GameObject* older = Placed(0);
    // Added without the wait that Placed makes, so its self-selection is still due when the older
    // decoration is selected by hand.
    platform::GameObject* newer = AddDecal(1);
    nail().SelectDeco(older);
    ASSERT_EQ(&Deco::currentDeco->gameObject(), older);
    platform::Engine::RunSeconds(0.15);
    EXPECT_EQ(&Deco::currentDeco->gameObject(), newer);
    EXPECT_EQ(glm::vec2(older->transform().localPosition), glm::vec2(0, 0)) << "the first lands on the holder's centre";
    EXPECT_NEAR(glm::distance(glm::vec2(newer->transform().localPosition),
                              PlacementSpiral::Offset(1, FingerSceneManager::kNewDecoSpacing)),
                0.0f, 1e-3f)
        << "the next on the spiral's next point";
    EXPECT_EQ(newer->transform().size(), glm::vec2(100, 100)) << "with the template's size";
}

TEST_F(DecoScene, ADecorationHiddenBeforeItsDelayedSelectionStaysHiddenAndUnselected) {
    OpenNail();
    platform::GameObject* d = AddDecal(0);
    // Undoing the placement hides the decoration while its timer is still running; the 0.2 seconds
    // that follow carry the case past the moment when it would have selected itself.
    undo().UndoLastStep();
    platform::Engine::RunSeconds(0.2);
    EXPECT_FALSE(d->activeSelf());
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_TRUE(paint().drawEnabled);
}

// Start over destroys the decorations at the end of its frame; until then none of them may
// take the selection, and none keeps a self-selection due.
TEST_F(DecoScene, ADecorationOnItsWayOutNeverSelectsItself) {
    OpenNail();
    platform::GameObject* d = AddDecal(0);
    Deco& deco = *d->GetComponent<Deco>();
    platform::Engine::RunFrames(1);  // started: its self-selection is due
    // Without a pending self-selection, the check after Start over would hold for no reason.
    ASSERT_TRUE(deco.IsInvoking("InitializeDeco"));
    nail().ResetButton();
    EXPECT_FALSE(deco.IsInvoking("InitializeDeco")) << "Start over cancels the pending self-selection";
    // No frame has run since Start over, so the object still exists and the reference is valid.
    // Calling both methods directly tests their own refusal, apart from the cancelled timer.
    deco.InitializeDeco();
    deco.SelectDeco();
    EXPECT_FALSE(Deco::currentDeco) << "a decoration marked for destruction took the selection";
    EXPECT_TRUE(paint().drawEnabled);
}

TEST_F(DecoScene, ARestoredDecorationIgnoresPressesUntilItIsBound) {
    auto list = std::make_shared<NailDecorationList>();
    NailDecorationData r;
    r.decoSprite = ContentDataAsset::Load("decals")->content[0];
    r.decoSizeDelta = {100, 100};
    list->push_back(r);
    // The saved list sits in slot 0 and the current finger is 0, so loading the scene restores
    // this decoration. Both must be set before LoadNow.
    GlobalVariables::nailDecoDataPerFinger[0] = list;
    GlobalVariables::currentFingerIndex = 0;
    platform::SceneManager::LoadNow("GameplayFinger");
    platform::Engine::RunFrames(2);
    platform::GameObject* d = decosHolder().GetChild(0);
    platform::PointerEventData press;
    // The handlers are called directly, without the event system, so it is the decoration itself
    // that has to ignore the press and the move.
    DecoOf(d).OnPointerDown(press);
    DecoOf(d).Reposition();
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_TRUE(undo().steps.empty());
}

// Each new selection of a decoration starts a move of its own: drags in two selections are
// two steps, undone one at a time.
TEST_F(DecoScene, DragsInTwoSelectionsAreTwoMoveSteps) {
    OpenNail();
    platform::GameObject* d = Placed(0);
    platform::GameObject* other = Placed(1);
    const glm::vec3 start = d->transform().localPosition;
    // Placing the second decoration gave it the selection, so the first has to be selected again
    // before it is dragged.
    DecoOf(d).SelectDeco();
    Drag(CentreOnScreen(d), CentreOnScreen(d) + glm::vec2(50, 40));
    const glm::vec3 afterFirst = d->transform().localPosition;
    ASSERT_GT(glm::distance(afterFirst, start), 20.0f);
    const std::size_t steps = undo().steps.size();

    // Two ways of ending a selection: another decoration takes it over, or the brush puts the
    // decoration down. Each must close the current move, so that the next drag opens a new step.
    struct Way {
        const char* name;
        std::function<void()> reselect;
    } ways[] = {
        {"another decoration selected between",
         [&] {
             DecoOf(other).SelectDeco();
             DecoOf(d).SelectDeco();
         }},
        {"the brush between",
         [&] {
             Click(Menu("CatalogueButtons/ButtonBrush"));
             DecoOf(d).SelectDeco();
         }},
    };
    glm::vec3 before = afterFirst;
    std::size_t expected = steps;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.reselect();
        Drag(CentreOnScreen(d), CentreOnScreen(d) + glm::vec2(-30, 45));
        // The drag has to have really moved the decoration, or the step count and the undo checks
        // would say nothing.
        ASSERT_GT(glm::distance(d->transform().localPosition, before), 20.0f);
        EXPECT_EQ(undo().steps.size(), ++expected) << "the new selection's drag is a step of its own";
        EXPECT_EQ(undo().steps.back()->type, -2);
        before = d->transform().localPosition;
    }
    // There are three moves by now: the one before the loop and one for each way. Two undos lead
    // back to the placement after the first drag, and the third to the start.
    undo().UndoLastStep();
    undo().UndoLastStep();
    EXPECT_NEAR(glm::distance(d->transform().localPosition, afterFirst), 0.0f, 1e-3f)
        << "two undos take back the two later selections' moves only";
    undo().UndoLastStep();
    EXPECT_NEAR(glm::distance(d->transform().localPosition, start), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace lacquerly::testing
