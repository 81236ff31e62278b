// The nail scene as a whole: entering a bare or decorated nail, saving, resetting, the undo
// of decoration steps, the return to the hand, the catalogue dispatch and the direct start.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "nail_editor/NailSceneFixture.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/AssetLoader.h"
#include "platform/CommandLine.h"
#include "platform/Image.h"
#include "shell/SelectionManager.h"
#include "support/PlacedRecords.h"

namespace lacquerly::testing {
namespace {

// Runs the nail scene frame by frame and checks three things against each other: the canvas bytes,
// the decoration objects, and the saved design in GlobalVariables. Tests open a nail, act on it
// through strokes, clicks, decals or direct calls, then look at what a save, undo or reset left. A
// decoration hangs under decosHolder while unselected and under tempParent while selected, so
// tests count both holders together. The selection is the shared Deco::currentDeco, and a selected
// decoration keeps painting off, so a stroke meant to paint needs nothing selected.
NailDecorationData Record(int item, glm::vec3 position, float degrees, glm::vec2 size) {
    return testsupport::DecorationRecord(ContentDataAsset::Load("decals")->content[static_cast<std::size_t>(item)],
                                         position, degrees, size);
}

// Child 0 is switched on only while its decoration is selected. Child 1 holds the picture, which
// is why tests read the sprite from GetChild(1).
platform::GameObject* Frame(platform::GameObject& decoration) { return decoration.GetChild(0); }

// Every decoration of the scene, unselected ones in drawing order, then the selected one.
std::vector<platform::GameObject*> Decorations(platform::GameObject& holder, platform::GameObject& temp) {
    std::vector<platform::GameObject*> all;
    // The holder order matters: with three restored records and the last one selected, decosHolder
    // gives records 0 and 1 and tempParent gives record 2, so indexes into the result match the
    // saved list.
    for (platform::GameObject* h : {&holder, &temp})
        for (int i = 0; i < h->childCount(); ++i) all.push_back(h->GetChild(i));
    return all;
}

using NailSceneTest = NailScene;

TEST_F(NailSceneTest, ABareNailShowsTheBareNailAndPaintsOnlyAfterTheSetUp) {
    GlobalVariables::currentFingerIndex = 1;
    // Loaded directly, since OpenNail would run half a second and pass the moment when painting is
    // still off.
    platform::SceneManager::LoadNow("GameplayFinger");
    platform::Engine::RunFrames(1);
    EXPECT_FALSE(paint().drawEnabled) << "painting must wait for the set-up 0.05 s after the start";
    EXPECT_TRUE(paint().pixels.empty());
    // One frame has already run, about 0.017 s at 60 frames a second, so this ends near 0.077 s,
    // past the 0.05 s set-up.
    platform::Engine::RunSeconds(0.06);
    ASSERT_TRUE(paint().drawEnabled);
    // Until the cover goes it takes the touches, and the stroke below would never reach the
    // canvas.
    platform::Engine::RunSeconds(0.5);  // the arrival cover is gone
    EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 0);

    const auto bare = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"));
    EXPECT_EQ(paint().pixels, bare->RawData()) << "a bare nail starts from the bare nail picture";
    EXPECT_EQ(paint().texWidth, 300);
    EXPECT_EQ(paint().texHeight, 400);
    // Two points far apart inside the oval show that the region spread from its seed. The point
    // (2, 398) below is in the top left corner, since y counts from the bottom, and must stay
    // outside.
    EXPECT_TRUE(InLock(50, 50) && InLock(150, 200)) << "the lock region grows over the oval from (50, 50)";
    EXPECT_FALSE(InLock(2, 398));

    // 31 points, 6 canvas pixels apart. Point 15 lands on x = 60 + 180 * 0.5 = 150, the pixel
    // checked below.
    Stroke({60, 200}, {240, 200});
    const Rgba8 first = SwatchColour(0);
    EXPECT_NE(first, (Rgba8{255, 0, 0, 255}))
        << "the first colour button is no pure red, so the check below means something";
    EXPECT_EQ(CanvasAt(150, 200), first) << "strokes before any colour choice paint the first colour button's colour";
}

// The hand and final scenes place saved decorations by this frame.
TEST_F(NailSceneTest, BothHoldersAreTheDisplayedCanvasUnturnedAndUnscaled) {
    OpenNail();
    // The canvas object itself is the reference, so the holders are compared with where the
    // painting really appears.
    const auto canvas = Find("PaintEngine")->transform().GetWorldCorners();
    for (platform::GameObject* holder : {&decosHolder(), &tempParent()}) {
        // Saved positions are local to a holder. A centred pivot, scale one and no rotation make
        // them plain offsets from the canvas centre, and let a decoration change holders on
        // selection without its numbers changing.
        const platform::Transform& t = holder->transform();
        EXPECT_EQ(t.size(), scenes::kNailFrameSize) << holder->name;
        EXPECT_EQ(t.pivot, glm::vec2(0.5f)) << holder->name;
        EXPECT_EQ(t.lossyScale(), glm::vec3(1.0f)) << holder->name;
        EXPECT_EQ(t.rotation(), glm::quat(1, 0, 0, 0)) << holder->name;
        const auto corners = t.GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(glm::distance(corners[i], canvas[i]), 0.0f, 1e-3f) << holder->name << " corner " << i;
    }
}

TEST_F(NailSceneTest, ThreeSavedDecorationsComeBackAndTheLastSelectsItselfAfterATenthOfASecond) {
    // Each record has its own picture, place, angle and size, so a decoration restored from the
    // wrong record fails at least one comparison below.
    auto list = std::make_shared<NailDecorationList>();
    list->push_back(Record(0, {-100, 120, 0}, 0, {60, 60}));
    list->push_back(Record(3, {80, -40, 0}, 30, {90, 90}));
    list->push_back(Record(5, {10, 200, 0}, -75, {120, 120}));
    GlobalVariables::nailDecoDataPerFinger[2] = list;

    GlobalVariables::currentFingerIndex = 2;
    platform::SceneManager::LoadNow("GameplayFinger");
    // 0.07 s lies after the 0.05 s set-up that creates the decorations and before their 0.1 s wait
    // is over, so they exist but none is selected yet.
    platform::Engine::RunSeconds(0.07);
    ASSERT_EQ(decosHolder().childCount(), 3);
    EXPECT_FALSE(Deco::currentDeco) << "restored decorations wait 0.1 s before they bind";
    EXPECT_TRUE(paint().drawEnabled);
    // The total of 0.17 s exceeds the set-up and the wait together (0.05 + 0.1), so all three have
    // bound by now.
    platform::Engine::RunSeconds(0.1);

    ASSERT_TRUE(Deco::currentDeco);
    const std::vector<platform::GameObject*> all = Decorations(decosHolder(), tempParent());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&Deco::currentDeco->gameObject(), all[2]) << "the third record's decoration ends selected";
    EXPECT_EQ(all[2]->parent(), &tempParent());
    EXPECT_TRUE(Frame(*all[2])->activeSelf());
    EXPECT_FALSE(Frame(*all[0])->activeSelf());
    EXPECT_FALSE(Frame(*all[1])->activeSelf());
    EXPECT_FALSE(paint().drawEnabled) << "a selected decoration turns painting off";
    for (std::size_t i = 0; i < 3; ++i) {
        const NailDecorationData& r = (*list)[i];
        const platform::Transform& t = all[i]->transform();
        EXPECT_NEAR(glm::distance(t.localPosition, r.decoPosition), 0.0f, 1e-3f) << "decoration " << i;
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with one instead of the components.
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation, r.decoRotation)), 1.0f, 1e-5f) << "decoration " << i;
        EXPECT_EQ(t.size(), r.decoSizeDelta) << "decoration " << i;
        EXPECT_EQ(all[i]->GetChild(1)->GetComponent<platform::Image>()->sprite, r.decoSprite) << "decoration " << i;
        // The saved size comes back through the transform's size. A scale other than one would
        // apply on top of it and show the decoration too large or too small.
        EXPECT_NEAR(glm::distance(t.localScale, glm::vec3(1.0f)), 0.0f, 1e-5f);
    }
    // Nothing to undo: restoring records no steps.
    EXPECT_TRUE(undo().steps.empty());
}

TEST_F(NailSceneTest, SavingWithASelectionDeselectsItAndRecordsItLast) {
    OpenNail(3);
    platform::GameObject* first = AddDecal(0);
    // The positions identify the two records after the save, which lists them in the opposite
    // order to their creation.
    first->transform().localPosition = {-60, 40, 0};
    platform::GameObject* second = AddDecal(1);
    second->transform().localPosition = {50, -30, 0};
    // This call takes effect only because the second decal is selected at this point; with nothing
    // selected it does nothing.
    nail().SelectDeco(first);  // the first is selected again: it is on top
    ASSERT_EQ(&Deco::currentDeco->gameObject(), first);

    nail().SaveNailData();
    EXPECT_FALSE(Deco::currentDeco);
    // Deselecting moves the decoration back into the holder behind the others, which is what puts
    // it last in the saved list.
    EXPECT_EQ(first->parent(), &decosHolder());
    const NailDecorationListPtr& saved = GlobalVariables::nailDecoDataPerFinger[3];
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].decoPosition, glm::vec3(50, -30, 0));
    EXPECT_EQ((*saved)[1].decoPosition, glm::vec3(-60, 40, 0)) << "the selected decoration is saved last, on top";
    EXPECT_TRUE(platform::Log::Contains("stickers count 2"));
    EXPECT_EQ(GlobalVariables::nailTextures[3], paint().tex) << "the design refers to the canvas texture itself";

    // A second save empties and refills the same list with the same records.
    const NailDecorationList firstSave = *saved;
    nail().SaveNailData();
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[3], saved);
    ASSERT_EQ(saved->size(), firstSave.size());
    for (std::size_t i = 0; i < saved->size(); ++i) EXPECT_EQ((*saved)[i].decoPosition, firstSave[i].decoPosition);
}

TEST_F(NailSceneTest, ADeletedDecorationIsNotSavedUntilItsDeleteIsUndone) {
    OpenNail();
    platform::GameObject* kept = AddDecal(0);
    platform::GameObject* removed = AddDecal(1);
    removed->transform().localPosition = {30, 30, 0};
    // The delete control: the step first, then the delete.
    Click(removed->path() + "/SelectionFrame/Delete");
    // Deleting only switches the object off. It has to survive, because the undo below brings the
    // same object back.
    EXPECT_FALSE(removed->activeSelf());
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_TRUE(paint().drawEnabled) << "deleting the selected decoration turns painting on";

    nail().SaveNailData();
    // Two decoration objects exist but one record is written: the save leaves out those that are
    // switched off.
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[0]->size(), 1u);

    nail().SelectDeco(kept);  // nothing selected: nothing happens
    EXPECT_FALSE(Deco::currentDeco);
    // The save in between has not cleared the history, so the newest step is still the delete,
    // ahead of the two adds.
    undo().UndoLastStep();
    EXPECT_TRUE(removed->activeSelf()) << "undoing the delete shows the decoration again";
    EXPECT_FALSE(Deco::currentDeco) << "with nothing selected, the undone delete does not select";
    nail().SaveNailData();
    ASSERT_EQ(GlobalVariables::nailDecoDataPerFinger[0]->size(), 2u);
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[0]->back().decoPosition, glm::vec3(30, 30, 0));
}

// A new decoration is selected at once, so undoing the add must end the selection too; otherwise
// painting would stay off with nothing visible to put down.
TEST_F(NailSceneTest, UndoingAnAddHidesThatDecorationAndNothingIsSelected) {
    OpenNail();
    platform::GameObject* added = AddDecal(2);
    undo().UndoLastStep();
    EXPECT_FALSE(added->activeSelf());
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_TRUE(paint().drawEnabled);
}

// Undoing "added" used to delete whatever was selected at that moment.
TEST_F(NailSceneTest, UndoingAnAddNeverDeletesTheDecorationSelectedSince) {
    OpenNail();
    platform::GameObject* older = AddDecal(0);
    older->transform().localPosition = {-80, 0, 0};
    platform::GameObject* added = AddDecal(1);
    nail().SelectDeco(older);  // the player picks the older one after adding
    ASSERT_EQ(&Deco::currentDeco->gameObject(), older);

    // The newest step is the add of `added` (selecting records nothing).
    ASSERT_EQ(undo().steps.back()->type, -1);
    undo().UndoLastStep();
    EXPECT_FALSE(added->activeSelf()) << "the added decoration is hidden";
    EXPECT_TRUE(older->activeSelf()) << "the selected decoration must not be deleted";
    ASSERT_TRUE(Deco::currentDeco);
    EXPECT_EQ(&Deco::currentDeco->gameObject(), older) << "and it stays selected";
    nail().SaveNailData();
    // The hidden decoration is left out of the save, so the one record is the older decoration's.
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[0]->size(), 1u);
}

TEST_F(NailSceneTest, UndoingAMoveRestoresThePlacementAndKeepsTheSelectionOnThatDecoration) {
    OpenNail();
    platform::GameObject* deco = AddDecal(0);
    platform::Transform& t = deco->transform();
    t.localPosition = {20, -10, 0};
    t.SetSize({70, 70});
    t.localRotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    // This is the world rotation, yet it is compared with the local one below. That works because
    // both holders are unturned.
    const glm::quat before = t.rotation();
    // The step records the placement as it is now, so it must be added before the decoration is
    // changed. Called after the change, undo would restore the new placement.
    nail().AddTransformUndoStep();
    t.localPosition = {-90, 100, 0};
    t.SetSize({125, 125});
    t.localRotation = glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 0, 1));

    // Copied after the move and before the undo, so any write to the canvas by the undo would show
    // as a difference.
    const std::vector<std::uint8_t> canvas = paint().pixels;
    undo().UndoLastStep();
    EXPECT_EQ(glm::vec2(t.localPosition), glm::vec2(20, -10));
    EXPECT_EQ(t.localPosition.z, 0.0f);
    EXPECT_EQ(t.size(), glm::vec2(70, 70));
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation, before)), 1.0f, 1e-5f);
    ASSERT_TRUE(Deco::currentDeco);
    EXPECT_EQ(&Deco::currentDeco->gameObject(), deco);
    EXPECT_EQ(paint().pixels, canvas) << "a decoration undo leaves the painting alone";
}

TEST_F(NailSceneTest, UndoingAMoveWithNothingSelectedPlacesTheDecorationButLeavesItUnselected) {
    OpenNail();
    platform::GameObject* deco = AddDecal(0);
    // The decal still stands where it was added, at the centre, so the undo below must bring it
    // back to (0, 0).
    nail().AddTransformUndoStep();
    deco->transform().localPosition = {100, 100, 0};
    // Deselecting records no step, so the move stays the newest one for the undo.
    Deco::currentDeco->DeselectDeco();
    undo().UndoLastStep();
    EXPECT_EQ(glm::vec2(deco->transform().localPosition), glm::vec2(0, 0));
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_EQ(deco->parent(), &decosHolder());
}

TEST_F(NailSceneTest, UndoingADeleteSelectsTheDecorationOnlyWhenOneIsSelected) {
    OpenNail();
    platform::GameObject* other = AddDecal(0);
    platform::GameObject* deleted = AddDecal(1);
    Click(deleted->path() + "/SelectionFrame/Delete");
    nail().SelectDeco(other);  // nothing selected: no effect
    Deco* otherDeco = other->GetComponent<Deco>();
    // The component's own SelectDeco works with nothing selected, unlike the scene manager's call
    // above, so this is how the other decoration becomes the selection.
    otherDeco->SelectDeco();
    undo().UndoLastStep();
    EXPECT_TRUE(deleted->activeSelf());
    ASSERT_TRUE(Deco::currentDeco);
    EXPECT_EQ(&Deco::currentDeco->gameObject(), deleted) << "with a selection, the undone delete takes it";
    // Only one decoration can be selected, so the frame of the one that lost the selection must be
    // off again.
    EXPECT_FALSE(other->GetChild(0)->activeSelf());
}

TEST_F(NailSceneTest, ResetWithASelectionRemovesEverythingAndLeavesNothingToUndo) {
    OpenNail();
    AddDecal(0);
    AddDecal(1);
    Stroke({60, 200}, {240, 200});
    // Picks a colour other than the starting one, so the stroke after the reset can show that the
    // brush was kept.
    Click(Menu("ColorsPanel/colorsHolder/Color6"));
    nail().ResetButton();
    platform::Engine::RunFrames(1);
    EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 0);
    EXPECT_FALSE(Deco::currentDeco);
    EXPECT_TRUE(undo().steps.empty() && undo().redoSteps.empty());
    const auto bare = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"));
    EXPECT_EQ(paint().pixels, bare->RawData());
    EXPECT_TRUE(paint().drawEnabled);
    // The mask, lock region and brush stay: the next stroke is the chosen colour, on the nail.
    Stroke({-20, 200}, {320, 200});
    EXPECT_EQ(CanvasAt(150, 200), (Rgba8{96, 178, 240, 255})) << "colour 6 (Sky) is still the brush";
    // The stroke runs from x = -20 to x = 320 and so crosses this pixel as well. It stays bare
    // because the kept lock region confines paint to the nail.
    EXPECT_EQ(CanvasAt(2, 200), PixelOf(bare->RawData(), 300, 2, 200));
}

TEST_F(NailSceneTest, TheResetButtonAsksFirstAndYesResets) {
    OpenNail();
    AddDecal(0);
    Click(Menu("MenuRight/ButtonReset"));
    // Gives the dialog time to open, so that the click on Yes is taken.
    platform::Engine::RunSeconds(0.4);
    EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 1) << "the dialog only asks";
    Click("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes");
    platform::Engine::RunFrames(1);
    EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 0);
}

// A new decoration selects itself once more a tenth of a second after it starts. Yes pressed
// in any frame of that tenth, the frame of the self-selection included, must leave the nail
// bare, nothing selected and painting on.
TEST_F(NailSceneTest, StartingOverWhileANewDecorationIsAboutToSelectItselfLeavesTheNailPaintable) {
    OpenNail();
    const std::string yes = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes";
    // With a delay of 0.1 s at 60 frames a second this is 6, so the loop tries 0 to 8 frames:
    // before, during and after the self-selection.
    const int bindFrames = static_cast<int>(std::ceil(Deco::kBindDelay * 60.0f));
    for (int framesBeforeYes = 0; framesBeforeYes <= bindFrames + 2; ++framesBeforeYes) {
        SCOPED_TRACE("Yes pressed " + std::to_string(framesBeforeYes) + " frames after the decoration was made");
        // The dialog is opened before the decal is made, because its 0.4 s of opening would
        // otherwise use up the whole 0.1 s under test.
        Click(Menu("MenuRight/ButtonReset"));
        platform::Engine::RunSeconds(0.4);  // the dialog is open
        AddDecal(0);
        platform::Engine::RunFrames(framesBeforeYes);
        // Queued so that the click arrives as that frame's input, as a tap would. Called directly
        // it would fall between two frames and could never share one with the self-selection.
        Queue([yes] { Click(yes); });
        platform::Engine::RunFrame();
        // This also outlasts the 0.1 s delay many times over, so a late self-selection would have
        // happened before the checks.
        platform::Engine::RunSeconds(1.5);  // the dialog has closed before it is asked again
        EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), 0);
        EXPECT_FALSE(Deco::currentDeco) << "a destroyed decoration has selected itself";
        ASSERT_TRUE(paint().drawEnabled) << "painting stays off with nothing selected to switch it on";
        const std::vector<std::uint8_t> bare = paint().pixels;
        Stroke({60, 200}, {240, 200});
        EXPECT_EQ(CanvasAt(150, 200), SwatchColour(0)) << "a stroke after Start over paints";
        // Wipes the test stroke so that the next pass starts from the same bare canvas.
        nail().ResetButton();
        platform::Engine::RunFrames(1);
        ASSERT_EQ(paint().pixels, bare);
    }
}

TEST_F(NailSceneTest, TheReturnButtonSavesTheNailBeforeTheTransitionStarts) {
    OpenNail(4);
    Stroke({60, 200}, {240, 200});
    // Added after the stroke, since a selected decoration would have kept the stroke from
    // painting.
    AddDecal(3);
    Click(Menu("MenuLeft/GameplayHand"));
    // No frame has run since the click, so the save and the choice of the next scene both happened
    // inside the click itself.
    EXPECT_EQ(GlobalVariables::sceneToLoad, "GameplayHand");
    EXPECT_TRUE(platform::Log::Contains("stickers count 1"));
    ASSERT_TRUE(GlobalVariables::nailTextures[4]);
    EXPECT_EQ(PixelOf(GlobalVariables::nailTextures[4]->RawData(), 300, 150, 200), SwatchColour(0));
    ASSERT_TRUE(GlobalVariables::nailDecoDataPerFinger[4]);
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[4]->size(), 1u);
}

TEST_F(NailSceneTest, TheBackKeyReturnsThroughTheSameButton) {
    OpenNail(1);
    platform::Engine::RunSeconds(0.5);  // the arrival transition is over
    Queue([] { platform::Input::Back(); });
    RunPending();
    // The save logs its count even with no decorations, so this line shows that the back key saved
    // before leaving.
    EXPECT_TRUE(platform::Log::Contains("stickers count 0"));
    EXPECT_EQ(GlobalVariables::sceneToLoad, "GameplayHand");
}

TEST_F(NailSceneTest, LeavingWithoutSavingKeepsTheDesignAsItWas) {
    const auto saved = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/default_nail.svg"));
    // A copy of the bytes, because the design and this test share one texture and a write to it
    // would otherwise change both sides of the comparison.
    const std::vector<std::uint8_t> savedBytes = saved->RawData();
    auto list = std::make_shared<NailDecorationList>();
    GlobalVariables::nailTextures[1] = saved;
    GlobalVariables::nailDecoDataPerFinger[1] = list;
    OpenNail(1);
    EXPECT_EQ(paint().pixels, savedBytes) << "a painted nail comes back as it was saved";
    Stroke({60, 200}, {240, 200});
    AddDecal(0);
    // Loading a scene directly drops the visit without the return button, and so without its save.
    platform::SceneManager::LoadNow("GameplayFinger");
    EXPECT_EQ(GlobalVariables::nailTextures[1], saved);
    EXPECT_EQ(saved->RawData(), savedBytes) << "painting never writes the saved texture";
    // The decal existed only as a scene object; the design's list is filled by a save and by
    // nothing before it.
    EXPECT_TRUE(list->empty());
}

// The five nail-editor groups reach their operations through the selection pop-up, the
// group's name compared in lower case.
struct DispatchCase {
    const char* group;
    // The name given to the group before dispatch. "Stickers" and "RhineStones" differ in case
    // from their catalogue names, so they fail if the comparison minds case.
    const char* shownName;
};
class NailDispatch : public NailScene, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(NailDispatch, AnItemOfTheGroupReachesItsOperation) {
    OpenNail();
    ShowGroup(GetParam().group);
    // Renamed on a copy, so the loaded group keeps its own name.
    auto shown = std::make_shared<ContentDataAsset>(*GlobalVariables::currentSelectionGroup);
    shown->name = GetParam().shownName;
    GlobalVariables::currentSelectionGroup = shown;
    const std::vector<std::uint8_t> before = paint().pixels;
    const platform::TexturePtr patternBefore = paint().pattenTexture;
    auto* selection = Find("Canvas")->FindChild("PopUps/SelectionPopUp")->GetComponent<SelectionManager>();
    // The pop-up is closed (switched off); its manager dispatches all the same.
    selection->SelectionButtonClick(1);

    const std::string g = GetParam().group;
    if (g == "decals" || g == "rhinestones") {
        ASSERT_TRUE(Deco::currentDeco);
        // Both groups become decorations, and the picture must be entry 1, the item clicked.
        EXPECT_EQ(Deco::currentDeco->gameObject().GetChild(1)->GetComponent<platform::Image>()->sprite,
                  shown->content[1]);
    } else if (g == "stickers") {
        // DifferingPixels gives -1 for canvases of different sizes, so a changed canvas size fails
        // here too.
        EXPECT_GT(DifferingPixels(before, paint().pixels), 1000) << "the sticker is stamped";
    } else {
        // Glitter and patterns share this branch: both paint through the pattern mode with a
        // texture made from the chosen item, and the width check ties that texture to entry 1.
        EXPECT_EQ(paint().drawMode, DrawMode::Pattern);
        EXPECT_NE(paint().pattenTexture, patternBefore);
        EXPECT_EQ(paint().pattenTexture->width(), shown->content[1]->rect.width);
    }
    EXPECT_TRUE(platform::Log::Contains("Case No::" + SelectionDispatch::ToLower(GetParam().shownName)));
}

INSTANTIATE_TEST_SUITE_P(Groups, NailDispatch,
                         ::testing::Values(DispatchCase{"glitterynailpolish", "glitterynailpolish"},
                                           DispatchCase{"patterns", "patterns"}, DispatchCase{"stickers", "Stickers"},
                                           DispatchCase{"decals", "decals"}, DispatchCase{"rhinestones", "RhineStones"}),
                         [](const auto& info) { return std::string(info.param.group); });

TEST_F(NailSceneTest, ADirectStartWithAFingerEditsThatFinger) {
    const char* args[] = {"lacquerly", "--headless", "--scene", "GameplayFinger", "--finger", "3"};
    std::string error;
    platform::CommandLine line;
    ASSERT_TRUE(platform::CommandLine::Parse(6, const_cast<char**>(args), line, &error)) << error;
    // Set to 0 so that the 3 expected below can only have come from the command line.
    GlobalVariables::currentFingerIndex = 0;
    platform::SceneManager::LoadNow("GameplayFinger");
    platform::Engine::RunSeconds(0.1);
    EXPECT_EQ(GlobalVariables::currentFingerIndex, 3);
    nail().SaveNailData();
    EXPECT_EQ(GlobalVariables::nailTextures[3], paint().tex);

    // Later visits edit the finger the hand scene chose.
    GlobalVariables::currentFingerIndex = 1;
    platform::SceneManager::LoadNow("GameplayFinger");
    EXPECT_EQ(GlobalVariables::currentFingerIndex, 1);
    const char* plain[] = {"lacquerly"};
    // The parsed options reach the scene without being handed to it, so a plain command line is
    // parsed last to replace them for later tests.
    platform::CommandLine::Parse(1, const_cast<char**>(plain), line, &error);
}

// Start over on a nail painted on an earlier visit wipes that paint too: the bare nail, not
// the nail as the visit found it.
TEST_F(NailSceneTest, StartingOverANailPaintedOnAnEarlierVisitGivesTheBareNail) {
    OpenNail(2);
    Click(Menu("ColorsPanel/colorsHolder/Color4"));
    Stroke({40, 200}, {260, 200});
    Click(Menu("MenuLeft/GameplayHand"));
    ASSERT_TRUE(GlobalVariables::nailTextures[2]) << "the first visit saved its paint";
    const std::vector<std::uint8_t> painted = GlobalVariables::nailTextures[2]->RawData();

    OpenNail(2);
    // Without this check the test could pass on a visit that had started bare and left the reset
    // nothing to wipe.
    ASSERT_EQ(paint().pixels, painted) << "the second visit starts from the saved paint";
    nail().ResetButton();
    platform::Engine::RunFrames(1);
    const auto bare = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"));
    EXPECT_EQ(DifferingPixels(paint().pixels, bare->RawData()), 0) << "Start over leaves the bare nail";
    // The pixel buffer and the displayed texture are separate, so the reset must update both or
    // the old paint would stay on screen.
    EXPECT_EQ(paint().tex->RawData(), paint().pixels) << "and shows it";
    Click(Menu("MenuLeft/GameplayHand"));
    EXPECT_EQ(DifferingPixels(GlobalVariables::nailTextures[2]->RawData(), bare->RawData()), 0)
        << "the design keeps the bare nail";
}

// The nail scene shows the finger of the hand the player chose and the nail shape chosen for
// the hand.
TEST_F(NailSceneTest, TheFingerIsTheChosenSkinsAndTheMaskTheChosenShape) {
    const ContentDataAssetPtr shapes = ContentDataAsset::Load("nailshapes");
    ASSERT_TRUE(shapes);
    // In the last three pairs the shape differs from the skin, so a scene that mixed up the two
    // indexes would fail.
    const struct { int skin, shape; } cases[] = {{0, 0}, {1, 4}, {2, 7}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + ", shape " + std::to_string(c.shape));
        // Both choices are set before the nail is opened, since the scene picks its finger and
        // mask pictures while it starts.
        GlobalVariables::currentSkin = c.skin;
        GlobalVariables::currentNailShape = c.shape;
        OpenNail();
        const platform::Image* finger = Find("Canvas/FingerImageHolder")->GetComponent<platform::Image>();
        ASSERT_TRUE(finger && finger->sprite);
        EXPECT_EQ(finger->sprite->name, "finger_" + std::to_string(c.skin));
        const platform::Image* mask = Find("Canvas/Nail/NailShapeMask")->GetComponent<platform::Image>();
        ASSERT_TRUE(mask && mask->sprite);
        EXPECT_EQ(mask->sprite, shapes->content[static_cast<std::size_t>(c.shape)]);
        // Compares with the next of the eight shapes, shape 7 wrapping round to 0. If neighbours
        // shared a picture, the check above could pass with the wrong shape.
        EXPECT_NE(mask->sprite, shapes->content[static_cast<std::size_t>((c.shape + 1) % 8)]) << "the shapes differ";
    }
}

}  // namespace
}  // namespace lacquerly::testing
