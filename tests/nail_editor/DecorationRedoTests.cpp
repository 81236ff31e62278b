// Redo of decoration steps in the nail scene: an added, moved or deleted decoration comes
// back exactly as it was before the undo, any number of times, and only that decoration
// changes.
#include <gtest/gtest.h>

#include "nail_editor/NailSceneFixture.h"

namespace lacquerly::testing {
namespace {

// Each test opens a nail, makes steps by adding, moving, deleting or painting, then walks undo()
// back and forward and compares the scene with what it was. Placement is what they compare by:
// Place writes one onto a decoration and ExpectPlaced reads it back. The selection in
// Deco::currentDeco is shared state that undo and redo can change, so where it matters a test sets
// it just before the redo. The last test bypasses the history and hands a step of its own to
// FingerSceneManager.
struct Placement {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    float degrees = 0.0f;
};

class DecorationRedo : public NailScene {
protected:
    // Writes straight to the transform. To make a move undoable, call AddTransformUndoStep before
    // this, while the old placement is still on the decoration.
    static void Place(platform::GameObject& deco, const Placement& p) {
        platform::Transform& t = deco.transform();
        t.localPosition = {p.position, 0.0f};
        t.SetSize(p.size);
        t.localRotation = glm::angleAxis(glm::radians(p.degrees), glm::vec3(0, 0, 1));
    }
    static void ExpectPlaced(const platform::GameObject& deco, const Placement& p, const std::string& when) {
        const platform::Transform& t = deco.transform();
        EXPECT_EQ(glm::vec2(t.localPosition), p.position) << when;
        EXPECT_EQ(t.localPosition.z, 0.0f) << when;
        EXPECT_EQ(t.size(), p.size) << when;
        const glm::quat expected = glm::angleAxis(glm::radians(p.degrees), glm::vec3(0, 0, 1));
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 1e-5 lets through about half
        // a degree.
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation, expected)), 1.0f, 1e-5f) << when;
    }
    // Null when no decoration is selected.
    static Deco* Selected() { return Deco::currentDeco.get(); }
    static Deco* DecoOf(platform::GameObject* o) { return o->GetComponent<Deco>(); }
};

TEST_F(DecorationRedo, RedoingAnAddShowsAndSelectsTheDecorationAgain) {
    OpenNail();
    platform::GameObject* added = AddDecal(2);
    undo().UndoLastStep();
    // Fatal, because if the undo left the decoration showing, the checks after the redo would pass
    // without the redo doing anything.
    ASSERT_FALSE(added->activeSelf());
    undo().RedoLastStep();
    EXPECT_TRUE(added->activeSelf()) << "the redone add shows the decoration";
    EXPECT_EQ(Selected(), DecoOf(added)) << "selected, as when it was picked";
    EXPECT_TRUE(added->GetChild(0)->activeSelf()) << "its frame shows";
    EXPECT_FALSE(paint().drawEnabled) << "a selected decoration keeps painting off";
    EXPECT_EQ(undo().steps.size(), 1u) << "the step is back in the history";
    EXPECT_TRUE(undo().redoSteps.empty());
    // And it can be undone again.
    undo().UndoLastStep();
    EXPECT_FALSE(added->activeSelf());
    nail().SaveNailData();
    // The undone decoration still exists, only hidden, so saving has to leave it out.
    EXPECT_TRUE(GlobalVariables::nailDecoDataPerFinger[0]->empty());
}

TEST_F(DecorationRedo, UndoAndRedoOfTwoMovesWalkThePlacementsBackAndForth) {
    OpenNail();
    platform::GameObject* deco = AddDecal(0);
    const Placement start{{20, -10}, {70, 70}, 20}, middle{{-90, 100}, {125, 125}, -60}, end{{40, 160}, {40, 40}, 95};
    Place(*deco, start);
    // Each step is taken before its move: the first holds start, the second middle. No step holds
    // end, so the second redo can reach it only if the undo kept the placement it replaced.
    nail().AddTransformUndoStep();
    Place(*deco, middle);
    nail().AddTransformUndoStep();
    Place(*deco, end);

    undo().UndoLastStep();
    ExpectPlaced(*deco, middle, "after one undo");
    undo().UndoLastStep();
    ExpectPlaced(*deco, start, "after two undos");
    undo().RedoLastStep();
    ExpectPlaced(*deco, middle, "after one redo");
    undo().RedoLastStep();
    ExpectPlaced(*deco, end, "after two redos");
    EXPECT_EQ(Selected(), DecoOf(deco)) << "the moved decoration keeps the selection";
    EXPECT_TRUE(undo().redoSteps.empty());
    // The steps hold their placements again: the walk repeats.
    undo().UndoLastStep();
    undo().UndoLastStep();
    ExpectPlaced(*deco, start, "after two more undos");
    undo().RedoLastStep();
    ExpectPlaced(*deco, middle, "after a third redo");
}

TEST_F(DecorationRedo, RedoingAMoveLeavesThePaintingAndTheOtherDecorationsAlone) {
    OpenNail();
    Stroke({60, 200}, {240, 200});
    platform::GameObject* other = AddDecal(1);
    Place(*other, {{-100, -120}, {60, 60}, 0});
    platform::GameObject* moved = AddDecal(0);
    nail().AddTransformUndoStep();
    Place(*moved, {{90, 90}, {110, 110}, 30});
    // Taken after the stroke and before the undo, so any repainting by either call would show as a
    // difference.
    const std::vector<std::uint8_t> canvas = paint().pixels;
    undo().UndoLastStep();
    undo().RedoLastStep();
    EXPECT_EQ(paint().pixels, canvas) << "a decoration redo never touches the canvas";
    ExpectPlaced(*other, {{-100, -120}, {60, 60}, 0}, "the other decoration");
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(DecorationRedo, RedoingADeleteHidesTheDecorationAgainAndItIsNotSaved) {
    OpenNail();
    platform::GameObject* kept = AddDecal(0);
    platform::GameObject* removed = AddDecal(1);
    Click(removed->path() + "/SelectionFrame/Delete");
    ASSERT_FALSE(removed->activeSelf());
    // Selecting the other decoration makes the undone delete take the selection over, so the redo
    // below hides the decoration that is selected at that moment.
    DecoOf(kept)->SelectDeco();
    undo().UndoLastStep();
    ASSERT_TRUE(removed->activeSelf());
    ASSERT_EQ(Selected(), DecoOf(removed)) << "with a selection, the undone delete takes it";

    undo().RedoLastStep();
    EXPECT_FALSE(removed->activeSelf()) << "the redone delete hides it";
    EXPECT_FALSE(Selected()) << "deleting the selected decoration leaves none selected";
    // Painting is off while a decoration is selected, so it has to come back once the selection is
    // cleared.
    EXPECT_TRUE(paint().drawEnabled);
    EXPECT_TRUE(kept->activeSelf());
    nail().SaveNailData();
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[0]->size(), 1u) << "only the kept decoration is saved";
}

TEST_F(DecorationRedo, RedoingADeleteKeepsAnotherSelectedDecorationSelected) {
    OpenNail();
    platform::GameObject* kept = AddDecal(0);
    platform::GameObject* removed = AddDecal(1);
    Click(removed->path() + "/SelectionFrame/Delete");
    undo().UndoLastStep();  // nothing selected: it comes back unselected
    ASSERT_TRUE(removed->activeSelf());
    ASSERT_FALSE(Selected());
    // The redo now hides a decoration that is not the selected one. Clearing the selection on
    // every redone delete would fail here.
    DecoOf(kept)->SelectDeco();
    undo().RedoLastStep();
    EXPECT_FALSE(removed->activeSelf());
    EXPECT_EQ(Selected(), DecoOf(kept)) << "only the deleted decoration changes";
    EXPECT_TRUE(kept->GetChild(0)->activeSelf());
}

// A redo of a decoration step between paint steps: the paint redo after it still paints.
TEST_F(DecorationRedo, DecorationAndPaintStepsAreRedoneInTheirOrder) {
    OpenNail();
    Stroke({60, 100}, {240, 100});
    platform::GameObject* deco = AddDecal(0);
    platform::Engine::RunSeconds(0.2);  // the new decoration has selected itself once more
    // Must follow the wait, or the decoration would select itself again and keep painting off for
    // the second stroke.
    Deco::currentDeco->DeselectDeco();
    Click(Menu("ColorsPanel/colorsHolder/Color6"));
    Stroke({60, 300}, {240, 300});
    const std::vector<std::uint8_t> painted = paint().pixels;
    for (int i = 0; i < 3; ++i) undo().UndoLastStep();
    EXPECT_FALSE(deco->activeSelf());
    // This point lies on the first stroke, the oldest step and so the last undone.
    EXPECT_NE(CanvasAt(150, 100), SwatchColour(0)) << "all three steps are undone";
    for (int i = 0; i < 3; ++i) undo().RedoLastStep();
    EXPECT_TRUE(deco->activeSelf());
    EXPECT_EQ(DifferingPixels(paint().pixels, painted), 0) << "both strokes are painted again";
    // Stroke, decoration, stroke: picking a colour adds no step.
    EXPECT_EQ(undo().steps.size(), 3u);
}

// A step whose decoration was destroyed since is skipped with a warning that says which
// way it was played, for every kind of decoration step.
TEST_F(DecorationRedo, AStepWhoseDecorationIsGoneIsSkippedWithAWarning) {
    OpenNail();
    platform::GameObject* decal = AddDecal(1);
    ASSERT_NE(decal, nullptr);
    UStep step;
    step.sticker = decal;
    platform::GameObject::Destroy(decal);
    // Until the frame ends the reference could still find the object, and the skip would not be
    // tested.
    platform::Engine::RunFrame();  // destroyed objects go at the end of the frame
    ASSERT_EQ(step.sticker.get(), nullptr);
    for (int type : {-1, -2, -3}) {
        step.type = type;
        // Cleared before each call, so a warning from an earlier pass cannot satisfy the check.
        platform::Log::ClearCapture();
        FingerSceneManager::UndoDecorationStep(step);
        EXPECT_TRUE(platform::Log::Contains("WARNING: FingerSceneManager: the decoration of an undo step is gone"))
            << "undo of step " << type;
        platform::Log::ClearCapture();
        FingerSceneManager::RedoDecorationStep(step);
        EXPECT_TRUE(platform::Log::Contains("WARNING: FingerSceneManager: the decoration of a redo step is gone"))
            << "redo of step " << type;
    }
}

}  // namespace
}  // namespace lacquerly::testing
