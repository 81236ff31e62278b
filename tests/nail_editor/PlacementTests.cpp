// Where new decorations and stickers land: one after another they take distinct points of a
// small spiral around the nail's centre, all on the nail, and a sticker's undo still gives
// back the canvas exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nail_editor/NailSceneFixture.h"
#include "nail_editor/PlacementSpiral.h"
#include "platform/Camera.h"

namespace lacquerly::testing {
namespace {

// The smallest distance between two of the points.
float Closest(const std::vector<glm::vec2>& points) {
    // With fewer than two points no pair is measured and 1e9 comes back, which would pass a "no
    // closer than" check; the callers here pass 16, 8 and 5 points.
    float closest = 1e9f;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            closest = std::min(closest, glm::distance(points[i], points[j]));
    return closest;
}

TEST(PlacementSpiral, PointsSpreadEvenlyOutFromTheCentre) {
    constexpr float kSpacing = 10.0f;
    std::vector<glm::vec2> points;
    for (int k = 0; k < 16; ++k) {
        const glm::vec2 p = PlacementSpiral::Offset(k, kSpacing);
        // The distance from the centre grows with the square root of the index: at spacing 10,
        // point 4 lies 20 out and point 9 lies 30 out.
        EXPECT_NEAR(glm::length(p), kSpacing * std::sqrt(float(k)), 1e-3f) << "point " << k;
        points.push_back(p);
    }
    EXPECT_EQ(points[0], glm::vec2(0.0f)) << "the first point is the centre";
    EXPECT_GE(Closest(points), kSpacing * 0.99f) << "no two points closer than the spacing";
}

TEST(PlacementSpiral, TheFirstFittingPointIsFoundFromTheGivenOneRoundTheSpiral) {
    // A search over four points: it starts at index first, fitting lists the indices the predicate
    // accepts, and want is the index expected back.
    struct Case {
        const char* what;
        int first;
        std::vector<int> fitting;
        int want;
    };
    // The fourth case starts at 3, the last index, and must wrap round to reach 1. The last one
    // starts at 1 and still expects 0, so the fallback is the centre and not the starting point.
    for (const Case& c : {Case{"the first point fits", 0, {0, 1, 2, 3}, 0}, Case{"the first that fits", 0, {2, 3}, 2},
                          Case{"from a later point", 2, {0, 1, 2, 3}, 2}, Case{"round past the end", 3, {1}, 1},
                          Case{"none fits: the centre", 1, {}, 0}}) {
        const int got = PlacementSpiral::FirstFitting(
            4, c.first, [&](int i) { return std::find(c.fitting.begin(), c.fitting.end(), i) != c.fitting.end(); });
        EXPECT_EQ(got, c.want) << c.what;
    }
}

class Placement : public NailScene {
protected:
    static glm::vec2 Local(const platform::GameObject* o) { return glm::vec2(o->transform().localPosition); }
    // The mask is asked in screen coordinates, so this goes through the world position and not the
    // local one that Local() gives.
    static bool OnNail(const platform::GameObject* o) {
        return paint().IsRaycastInsideMask(ScreenOfWorld(o->transform().position()));
    }
};

TEST_F(Placement, DecorationsPickedOneAfterAnotherLandOnDistinctPointsOfTheNailNearItsCentre) {
    // Every nail shape: the spiral's points that would lie off a narrow nail are passed over.
    const int shapes = static_cast<int>(ContentDataAsset::Load("nailshapes")->content.size());
    ASSERT_GT(shapes, 0);
    for (int shape = 0; shape < shapes; ++shape) {
        // Set before OpenNail so that the nail opens with this shape.
        GlobalVariables::currentNailShape = shape;
        OpenNail();
        std::vector<glm::vec2> spots;
        for (int i = 0; i < 8; ++i) {
            platform::GameObject* d = AddDecal(i);
            ASSERT_NE(d, nullptr);
            spots.push_back(Local(d));
            EXPECT_TRUE(OnNail(d)) << "shape " << shape << ", decoration " << i << " lies off the nail";
            // Eight points in a row would reach only sqrt(7), about 2.65 spacings; a limit of 4
            // spacings, the distance of point 16, leaves room for points passed over.
            EXPECT_LE(glm::length(spots.back()), FingerSceneManager::kNewDecoSpacing * 4.0f)
                << "shape " << shape << ", decoration " << i << " is not near the centre";
        }
        EXPECT_EQ(spots[0], glm::vec2(0.0f)) << "shape " << shape << ": the first lands on the centre";
        EXPECT_GE(Closest(spots), FingerSceneManager::kNewDecoSpacing * 0.99f)
            << "shape " << shape << ": two decorations landed on top of each other";
    }
}

TEST_F(Placement, APointLeftFreeIsTakenAgainAndHiddenDecorationsLeaveTheirsFree) {
    OpenNail();
    platform::GameObject* first = AddDecal(0);
    platform::GameObject* second = AddDecal(1);
    // Were the second on the centre too, moving the first away would not free it and the next
    // check would mean nothing.
    ASSERT_NE(Local(second), glm::vec2(0.0f));
    first->transform().localPosition = {0, -220, 0};  // dragged away from the centre
    EXPECT_EQ(Local(AddDecal(2)), glm::vec2(0.0f)) << "the centre is free again";
    // Read before the delete, so that the check below doesn't depend on the deleted object.
    const glm::vec2 secondSpot = Local(second);
    second->GetComponent<Deco>()->SelectDeco();
    Click(second->path() + "/SelectionFrame/Delete");
    // The third decoration now holds the centre, so the second's old point is the nearest one
    // free.
    EXPECT_NEAR(glm::distance(Local(AddDecal(3)), secondSpot), 0.0f, 1e-3f) << "a deleted decoration frees its point";
}

TEST_F(Placement, StickersStampedOneAfterAnotherLandApartAndTheirUndoStaysExact) {
    OpenNail();
    ShowGroup("stickers");
    // Entry 0 is the untouched canvas, so entry i is the canvas just before sticker i is stamped.
    std::vector<std::vector<std::uint8_t>> canvasAfter{paint().pixels};
    std::vector<glm::vec2> stamped;
    for (int i = 0; i < 5; ++i) {
        setUp().DrawSticker(3);  // the same sticker each time: only where it lands differs
        ASSERT_EQ(undo().steps.back()->type, 3);
        const platform::GameObject* point = undo().steps.back()->immediateDrawPoint.get();
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(paint().IsRaycastInsideMask(ScreenOfWorld(point->transform().position())))
            << "sticker " << i << " is stamped off the nail";
        stamped.push_back(ScreenOfWorld(point->transform().position()));
        EXPECT_NE(paint().pixels, canvasAfter.back()) << "sticker " << i << " changed nothing: it lies under the last";
        canvasAfter.push_back(paint().pixels);
    }
    EXPECT_EQ(stamped[0], ScreenOfWorld(setUp().drawPoint->transform().position())) << "the first at the draw point";
    // The points were gathered in screen coordinates, so the spacing is scaled by the nail frame
    // before comparing; the 0.99 allows for rounding.
    EXPECT_GE(Closest(stamped), PaintSetUp::kNewStickerSpacing * scenes::kNailFrameScale * 0.99f);
    // Counts 4 down to 0, newest sticker first: the first undo must give entry 4, the last one
    // entry 0.
    for (int i = 5; i-- > 0;) {
        undo().UndoLastStep();
        EXPECT_EQ(DifferingPixels(paint().pixels, canvasAfter[static_cast<std::size_t>(i)]), 0)
            << "undoing sticker " << i << " must give back the canvas before it";
    }
}

}  // namespace
}  // namespace lacquerly::testing
