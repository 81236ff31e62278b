// "GameplayHand" as the game builds it, with the game's art: the pop-up's three groups,
// the nail-shape warning, the ways out, tattoos on the real skin mask, copy mode and rings
// through the scene's own controls.
#include <string>

#include "design/ContentDataAsset.h"
#include "design/DesignAutosave.h"
#include "design/DesignInProgress.h"
#include "hand_editor/HandSceneManager.h"
#include "hand_editor/HandTestSupport.h"
#include "hand_editor/NailDoneBurst.h"
#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
#include "nail_editor/FingerSceneManager.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "scenes/SceneList.h"
#include "shell/MenuManager.h"
#include "shell/SelectionManager.h"
#include "shell/SoundManager.h"
#include "support/GlintCheck.h"
#include "support/NailClipCheck.h"

namespace lacquerly::handtest {
namespace {

using platform::GameObject;

// Each of these prefixes ends in a slash and is a plain char pointer, so one operand has to become
// a std::string before a child's name can be appended.
constexpr const char* kMenu = "Canvas/Menu/ButtonsHolder/AnimationHolder/";
constexpr const char* kItems = "Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/";
constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/";
// The burst test leans on this value too: it has to stay above the burst's 0.45 s wait, or that
// test would ask whether the stars are playing before they have started.
constexpr double kTransition = 0.6;  // the cover's arrival, then the load
// Also waited after a dialog is answered, where the tests then expect the dialog to be inactive.
constexpr double kPopUp = 1.4;       // a pop-up's close and its 1.2 s wait

// Drives the real scene through its own buttons and reads the outcome from GlobalVariables, the
// scene objects and the hand's two controllers. Whatever a test wants the scene to be built with
// goes into GlobalVariables before OpenHand; what needs a live scene comes after it.
class HandSceneTest : public HandTest {
protected:
    // The hand scene, started and past its arriving cover.
    void OpenHand() {
        // Several tests open the scene more than once, so both pointers are fetched again on each
        // call instead of being kept from the scene before.
        OpenScene("GameplayHand");
        Seconds(kTransition);
        manager = At("HandSceneManager")->GetComponent<HandSceneManager>();
        tattoos = At("Canvas/TattooControll")->GetComponent<TattooControll>();
    }

    // Calls the button's InvokeClick directly instead of sending a touch to a screen position. A
    // missing object and a missing button end in the same failure. The ASSERT leaves only this
    // helper, so the calling test runs on after it.
    static void Click(const std::string& path) {
        GameObject* object = At(path);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << path << " has no button";
        EXPECT_TRUE(button->InvokeClick()) << path << " could not be pressed";
    }
    // Goes to the menu manager directly instead of pressing a tool button. The six frames let the
    // pop-up fill its items before a test reads or presses one.
    static void OpenGroup(const std::string& name) {
        MenuManager::OfScene()->ShowSelectionPopUp(ContentDataAsset::Load(name));
        platform::Engine::RunFrames(6);
    }
    // The wait comes after the press, so on return the pop-up has closed, the choice can be
    // checked and another group can be opened.
    static void PickItem(int k) {
        Click(kItems + std::string("Item") + std::to_string(k));
        platform::Engine::RunSeconds(kPopUp);
    }
    // Item k stands for content[k] of the open group, so the result can be compared by pointer
    // with that entry or with the remove mark.
    static platform::SpritePtr ItemPicture(int k) {
        return At(kItems + std::string("Item") + std::to_string(k))->GetComponent<platform::Image>()->sprite;
    }
    static const std::string& Scene() { return platform::SceneManager::GetActiveScene().name; }

    // Neither pointer owns anything; both are null until OpenHand has run and point into the scene
    // it opened last.
    HandSceneManager* manager = nullptr;
    TattooControll* tattoos = nullptr;
};

TEST_F(HandSceneTest, StartsBareWithEveryPieceInPlace) {
    OpenHand();
    const platform::TexturePtr bare = manager->defaultNailTexture();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->width(), 300) << "the default nail has the canvas's size";
    // The comparison is by pointer: all five nails have to show the very same default texture, not
    // equal copies of it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(
            At("Canvas/Hand/Nails/Nail" + std::to_string(i) + "/NailTexture")->GetComponent<platform::RawImage>()->texture,
            bare);
        EXPECT_EQ(At("Canvas/NailDecorations/DecosHolder" + std::to_string(i))->childCount(), 0);
    }
    EXPECT_NE(At("Canvas/TattooControll")->GetComponent<platform::MeshCollider>(), nullptr) << "the skin's quad";
    EXPECT_NE(MenuManager::OfScene()->handSceneManager(), nullptr) << "the shell found the hand's controller";
    EXPECT_FALSE(At("Canvas/CopyNails")->activeSelf());
    EXPECT_FALSE(At("Canvas/Jewellery/Bracelet")->activeSelf());
    EXPECT_EQ(manager->tapHereAnimator->currentStateName(), "Hidden");
    EXPECT_EQ(manager->ringsAnimator->currentStateName(), "RingsIdle");
}

// The order of the groups matters: the ring picked first turns ring selection on, and the tattoo
// picked last has to turn it off.
TEST_F(HandSceneTest, TheThreeGroupsReachTheHandEditorThroughThePopUp) {
    OpenHand();
    OpenGroup("rings");
    PickItem(3);
    // Sprites are compared by pointer, which relies on Load handing out the same sprites each time
    // it is asked for a group.
    EXPECT_EQ(GlobalVariables::selectedRing, ContentDataAsset::Load("rings")->content[3]);
    EXPECT_TRUE(manager->choosingRing());

    OpenGroup("Bracelets");
    PickItem(5);
    EXPECT_EQ(GlobalVariables::currentBracelet, ContentDataAsset::Load("Bracelets")->content[5]);
    EXPECT_TRUE(At("Canvas/Jewellery/Bracelet")->activeSelf());

    OpenGroup("tattoos");
    PickItem(7);
    ASSERT_TRUE(Tattoo::currentTattoo) << "the new tattoo is selected";
    GameObject* tattoo = &Tattoo::currentTattoo->gameObject();
    EXPECT_EQ(tattoo->parent(), &tattoos->gameObject());
    // A tattoo's child 1 carries its picture; child 0 holds the controls shown while it is
    // selected.
    EXPECT_EQ(tattoo->GetChild(1)->GetComponent<platform::Image>()->sprite,
              ContentDataAsset::Load("tattoos")->content[7]);
    EXPECT_FALSE(manager->choosingRing()) << "a new tattoo ends ring selection";
    // The mask is asked in screen pixels while the tattoo's position is in world units, hence the
    // conversion; on this half-size surface the two differ.
    EXPECT_TRUE(tattoos->IsRaycastInsideMask(glm::vec3(ScreenOf(tattoo->transform().position()), 0)))
        << "new tattoos appear on the skin";
}

// The item of the worn bracelet shows the remove mark in place of its picture, and picking that
// item takes the bracelet off. The group is opened three times because the mark is set as the
// pop-up fills: first with nothing worn, then with item 2 worn, then with nothing worn again.
TEST_F(HandSceneTest, TheRemoveMarkComesBackWhenTheBraceletsOpenAgain) {
    OpenHand();
    const auto bracelets = ContentDataAsset::Load("Bracelets");
    OpenGroup("Bracelets");
    PickItem(2);
    OpenGroup("Bracelets");
    EXPECT_EQ(ItemPicture(2), manager->xSprite) << "put back after the fill";
    // The fixture resets the mark's index to 0, so a mark drawn at that index instead of at the
    // worn item would show up here.
    EXPECT_EQ(ItemPicture(0), bracelets->content[0]);
    PickItem(2);  // the worn one again: off
    EXPECT_EQ(GlobalVariables::currentBracelet, nullptr);
    OpenGroup("Bracelets");
    EXPECT_EQ(ItemPicture(2), bracelets->content[2]) << "no bracelet, no mark";
}

TEST_F(HandSceneTest, TheNailShapeWarningIsAnsweredByTheScene) {
    // Each case starts at shape 1 and asks for shape 3. Unpainted, the shape becomes 3 at once;
    // painted, No leaves shape 1 and the texture, while Yes gives shape 3 and drops the texture.
    struct Case {
        const char* name;
        bool painted;
        const char* answer;  // "" when no dialog opens
        int shapeAfter;
        bool textureKept;
    };
    for (const Case& c : {Case{"no nail painted: at once", false, "", 3, false},
                          Case{"painted, no: the shape stays", true, "ButtonNo", 1, true},
                          Case{"painted, yes: reset", true, "ButtonYes", 3, false}}) {
        // SetUp runs once for the whole test, so each pass has to put the design back itself or it
        // would inherit the shape and paint of the pass before.
        GlobalVariables::ResetToLaunchState();
        GlobalVariables::currentNailShape = 1;
        // One painted nail is enough to bring up the warning, and it is the last one, so a search
        // that stopped short of index 4 would be noticed.
        if (c.painted) GlobalVariables::nailTextures[4] = std::make_shared<platform::Texture2D>(300, 400);
        OpenHand();
        Click(std::string(kMenu) + "BottomButtons/ButtonNailShapes");
        // Gives the pop-up of shapes time to open before one of them is pressed.
        platform::Engine::RunSeconds(0.4);
        Click("Canvas/PopUps/PopUpNailShapes/AnimationHolder/Body/Shape3");
        platform::Engine::RunFrames(2);
        // The dialog has to be open exactly when there is paint to lose, so both a missing and a
        // needless question fail here.
        EXPECT_EQ(At("Canvas/PopUps/PopUpDialog")->activeSelf(), c.painted) << c.name;
        if (c.painted) Click(kDialog + std::string(c.answer));
        platform::Engine::RunSeconds(kPopUp);
        EXPECT_EQ(GlobalVariables::currentNailShape, c.shapeAfter) << c.name;
        // The shape number is also the index into the shape sprites, so the mask has to follow the
        // stored shape after a refusal as well as after a change.
        EXPECT_EQ(manager->nailShapeMaskHolders[0]->sprite, manager->nailShapeSprites->content[c.shapeAfter]) << c.name;
        // The unpainted case never had a texture; false there only says that none has appeared.
        EXPECT_EQ(GlobalVariables::nailTextures[4] != nullptr, c.textureKept) << c.name;
        EXPECT_FALSE(At("Canvas/PopUps/PopUpDialog")->activeSelf()) << c.name;
    }
}

// Two tattoos are placed and the second is left selected. A stored count of 2 therefore shows that
// leaving saves the one still being edited as well as the one already put down.
TEST_F(HandSceneTest, EveryWayOutSavesTheTattoosFirst) {
    struct Case {
        const char* name;
        const char* button;
        const char* sceneToLoad;
        bool handSelection;
    };
    for (const Case& c :
         {Case{"a nail", "Canvas/Hand/Nails/Nail2", "GameplayFinger", false},
          Case{"back", "Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack", "MainScene", true},
          Case{"next", "Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext", "FinalScene", false}}) {
        GlobalVariables::ResetToLaunchState();
        OpenHand();
        // Placing a tattoo without the pop-up skips the step that chooses the group, so the group
        // is set by hand first.
        GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
        tattoos->InstantiateTattoo(1);
        tattoos->InstantiateTattoo(2);  // still selected when leaving
        // The checks follow the press with no frame in between: the tattoos, the target scene and
        // the hand-choice flag have to be set by the press itself, not during the transition.
        Click(c.button);
        EXPECT_EQ(GlobalVariables::handTattooData->size(), 2u) << c.name;
        EXPECT_EQ(GlobalVariables::sceneToLoad, c.sceneToLoad) << c.name;
        EXPECT_EQ(GlobalVariables::showHandSelection, c.handSelection) << c.name;
    }
    // The last reset ran before the "next" case, so this reads what that button left behind.
    EXPECT_EQ(GlobalVariables::currentFingerIndex, 0) << "only the nail sets the finger";
    GlobalVariables::ResetToLaunchState();
    OpenHand();
    Click("Canvas/Hand/Nails/Nail3");
    EXPECT_EQ(GlobalVariables::currentFingerIndex, 3);
    // Only after the cover has arrived does the active scene change, so the name is read after
    // this wait.
    platform::Engine::RunSeconds(kTransition);
    EXPECT_EQ(Scene(), "GameplayFinger");
}

TEST_F(HandSceneTest, TheBackKeyGoesToTheHandChoiceKeepingTheDesign) {
    OpenHand();
    GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
    tattoos->InstantiateTattoo(0);
    const platform::TexturePtr painted = std::make_shared<platform::Texture2D>(300, 400);
    GlobalVariables::nailTextures[1] = painted;
    Back();
    EXPECT_TRUE(platform::Log::Contains("Back pressed"));
    // The extra half second goes to the main scene, which has to open the hand choice once it has
    // loaded.
    platform::Engine::RunSeconds(kTransition + 0.5);
    ASSERT_EQ(Scene(), "MainScene");
    EXPECT_TRUE(At("Canvas/PopUps/PopUpHandSelection")->activeSelf()) << "the hand choice opens";
    EXPECT_EQ(GlobalVariables::nailTextures[1], painted) << "the design stays";
    EXPECT_EQ(GlobalVariables::handTattooData->size(), 1u);
}

TEST_F(HandSceneTest, StartingOverAsksFirstAndAYesClearsTheDesignAndBuildsTheHandAgain) {
    GlobalVariables::nailTextures[0] = std::make_shared<platform::Texture2D>(300, 400);
    GlobalVariables::savedRings[2] = ContentDataAsset::Load("rings")->content[0];
    GlobalVariables::currentNailShape = 4;
    OpenHand();
    // Whether this pointer still matches tells whether the scene was loaded again. After a restart
    // it is only compared, since the object it pointed to belongs to the scene that was left.
    GameObject* before = At("Canvas");
    Click(std::string(kMenu) + "TopButtons/ButtonRestart");
    platform::Engine::RunFrames(2);
    EXPECT_EQ(At("Canvas"), before) << "wiped before the player answered";
    // An ASSERT, because without the dialog there is no Yes to press and the checks below would
    // mean nothing.
    ASSERT_TRUE(At("Canvas/PopUps/PopUpDialog")->activeSelf()) << "no question before wiping the hand";
    EXPECT_EQ(
        At("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader")->GetComponent<platform::Text>()->text,
        "Start over?");
    Click(kDialog + std::string("ButtonYes"));
    platform::Engine::RunFrames(2);
    EXPECT_NE(At("Canvas"), before) << "the scene was loaded again";
    // The paint, the ring and the shape were all set before the scene opened, so each of these
    // would still hold its old value if the wipe missed it.
    EXPECT_EQ(GlobalVariables::nailTextures[0], nullptr);
    EXPECT_EQ(GlobalVariables::savedRings[2], nullptr);
    EXPECT_EQ(GlobalVariables::currentNailShape, 0);
}

TEST_F(HandSceneTest, StartingOverAsksOnlyWhenWorkWouldBeLost) {
    // dress changes the stored design before the scene opens, and inScene acts on the scene once
    // it is up. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    const struct {
        const char* what;
        void (*dress)();
        void (*inScene)(TattooControll&);
        bool asks;
    } cases[] = {
        {"a bare hand in another shape", [] { GlobalVariables::currentNailShape = 4; }, [](TattooControll&) {}, false},
        {"a painted nail", [] { GlobalVariables::nailTextures[3] = std::make_shared<platform::Texture2D>(300, 400); },
         [](TattooControll&) {}, true},
        {"a tattoo placed in this visit only", [] {},
         [](TattooControll& tattoos) {
             GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
             tattoos.InstantiateTattoo(0);
         },
         true},
        {"a ring, kept as it is in the album",
         [] {
             GlobalVariables::savedRings[1] = ContentDataAsset::Load("rings")->content[1];
             // Opens the dressed design as one already kept, so the ring on the hand equals the
             // stored copy and nothing would be lost.
             DesignInProgress::Open("kept", StoredDesign::Capture());
         },
         [](TattooControll&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalVariables::ResetToLaunchState();
        // The design in progress is held apart from GlobalVariables; without this reset, one
        // case's kept design would decide whether the next one asks.
        DesignInProgress::ResetForNewRun();
        c.dress();
        OpenHand();
        c.inScene(*tattoos);
        platform::Engine::RunFrames(1);
        GameObject* before = At("Canvas");
        Click(std::string(kMenu) + "TopButtons/ButtonRestart");
        platform::Engine::RunFrames(2);
        EXPECT_EQ(At("Canvas/PopUps/PopUpDialog") != nullptr && At("Canvas/PopUps/PopUpDialog")->activeSelf(), c.asks);
        // Canvas identity and the question go together: the same canvas means the game is waiting
        // for an answer, a new one means it restarted without asking.
        EXPECT_EQ(At("Canvas") == before, c.asks) << "restarted at once only with nothing to lose";
        if (!c.asks) continue;
        Click(kDialog + std::string("ButtonNo"));
        platform::Engine::RunSeconds(kPopUp);
        EXPECT_EQ(At("Canvas"), before) << "no keeps the hand as it is";
        // The scene's live edits are passed in because a tattoo placed in this visit is not yet
        // part of the stored design. After a No the work has to count as unsaved still.
        EXPECT_EQ(DesignInProgress::WorkAtRisk(lacquerly::DesignAutosave::LiveEditsOfScene()), true);
    }
    // This state is static and would outlive the test, so it is cleared after the last case too.
    DesignInProgress::ResetForNewRun();
}

// --- Tattoos on the skin -------------------------------------------------------------------------

TEST_F(HandSceneTest, ATattooDraggedOffTheHandStaysOnTheSkin) {
    OpenHand();
    GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
    tattoos->InstantiateTattoo(0);
    GameObject* tattoo = &Tattoo::currentTattoo->gameObject();
    const glm::vec2 start = ScreenOf(tattoo->transform().position());
    // The target is x = 535 on the 540-pixel surface, 40 pixels off in y, reached in six steps. It
    // lies off the skin, so the tattoo cannot simply follow the touch.
    Drag(start, {kSurfaceWidth - 5.0f, start.y - 40.0f}, 6);  // far right of the hand
    const glm::vec2 landed = ScreenOf(tattoo->transform().position());
    EXPECT_TRUE(tattoos->IsRaycastInsideMask(glm::vec3(landed, 0))) << "on the skin";
    EXPECT_GT(landed.x, start.x) << "moved toward the finger, as far as the skin goes";
    EXPECT_EQ(tattoo->transform().localPosition.z, 0.0f);
    // Six pixels further right the mask has to say no, which shows the tattoo stopped at the
    // skin's edge and not somewhere well inside it.
    EXPECT_FALSE(tattoos->IsRaycastInsideMask(glm::vec3(landed + glm::vec2(6, 0), 0)))
        << "the first skin point from the touch: just beyond it the skin ends";
}

TEST_F(HandSceneTest, APlacedTattooShowsOnlyOnTheSkin) {
    OpenHand();
    GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
    tattoos->InstantiateTattoo(0);
    GameObject* tattoo = &Tattoo::currentTattoo->gameObject();
    // A plain red picture replaces the catalogue's, so the pixels read further down have values
    // known in advance.
    tattoo->GetChild(1)->GetComponent<platform::Image>()->sprite = Picture("ink", {200, 0, 0, 255});
    // Half over the hand's left edge at the back of the hand.
    const glm::vec2 edge = [&] {
        // Walks left from the tattoo, which starts on the skin, one pixel at a time; the result is
        // the first pixel outside the mask.
        glm::vec2 p = ScreenOf(tattoo->transform().position());
        while (tattoos->IsRaycastInsideMask(glm::vec3(p, 0))) p.x -= 1;
        return p;
    }();
    tattoo->transform().SetPosition(WorldOf(edge));
    // The conversion from screen to world brings its own depth, so the local z is put back to 0,
    // the plane the tattoos lie in.
    tattoo->transform().localPosition.z = 0;
    tattoos->SaveTattooData();  // puts it down among the others, clipped
    // Eight pixels to either side of the edge keep both samples clear of the boundary while the
    // tattoo still covers them.
    const glm::vec2 onSkin = edge + glm::vec2(8, 0), offSkin = edge - glm::vec2(8, 0);
    // The same scene is captured with and without the tattoo, so the spot beside the hand can be
    // checked without knowing what the background looks like there.
    const platform::TexturePtr with = platform::Engine::CaptureFrame();
    tattoo->SetActive(false);
    const platform::TexturePtr without = platform::Engine::CaptureFrame();
    auto at = [](const platform::TexturePtr& frame, glm::vec2 p) { return frame->GetPixel(int(p.x), int(p.y)); };
    EXPECT_EQ(at(with, offSkin), at(without, offSkin)) << "nothing of the tattoo beside the hand";
    EXPECT_EQ(at(with, onSkin).r, 200) << "the ink on the skin";
    // Red 200 alone could come from the skin; a green near 0 shows it is the ink.
    EXPECT_LT(at(with, onSkin).g, 10);
}

TEST_F(HandSceneTest, ADecorationOverItsNailsOutlineShowsOnlyOnTheNail) {
    // Shape and decorations go into the design before the scene opens, because the scene builds
    // its small copies from them.
    GlobalVariables::currentNailShape = 5;
    testing::GiveEveryNailOneDecoration({200, 0, 200, 255});
    OpenHand();
    testing::ExpectEveryReplicaOnlyOnItsNail();
}

// A small brush's glitter stroke is far narrower than a whole glint on a nail this small:
// thin glints twinkle on it, each wholly on its nail.
TEST_F(HandSceneTest, AThinBandOfGlitterGlintsToo) {
    const platform::TexturePtr tile =
        PaintUtils::ConvertSpriteToTexture(ContentDataAsset::Load("glitterynailpolish")->content[2]);
    // Only rows 200 to 229 get glitter, a band 30 rows high. The texture is set before the scene
    // opens so that the glints are worked out from it.
    GlobalVariables::nailTextures[1] = testing::NailGlitteredFrom(*tile, 200, {232, 186, 166, 255}, 230);
    const std::vector<std::uint8_t> bytes = GlobalVariables::nailTextures[1]->RawData();
    OpenHand();
    const GlitterGlints& glints = *At("Canvas/Hand/Nails/Glints1")->GetComponent<GlitterGlints>();
    const platform::Mask& nail1 = *At("Canvas/Hand/Nails/Nail1")->GetComponent<platform::Mask>();
    int framesWithGlints = 0;
    for (int frame = 0; frame < 240; ++frame) {
        platform::Engine::RunFrame();
        for (glm::ivec2 p : glints.ShownPoints()) {
            ASSERT_TRUE(testing::LaidFromTile(bytes, 300, p.x, p.y, *tile)) << "a glint off the glitter";
            ASSERT_TRUE(p.y >= 200 && p.y < 230) << "a glint off the band, row " << p.y;
        }
        // Adds 1 for a frame that shows at least one glint. More than 120 of the 240 frames are
        // needed, so the test allows dark moments between glints.
        framesWithGlints += !glints.ShownPoints().empty();
        for (const auto& image : glints.glints()) {
            if (!image->gameObject().activeSelf()) continue;
            // The full half-size would be 0.5 of the size. With 0.4, an image 10 units wide is
            // tested 4 units from its centre, four fifths of the way along each 5-unit arm.
            const glm::vec2 half = image->transform().size() * 0.4f;  // to the arms' last fifth
            for (glm::vec2 tip :
                 {glm::vec2(half.x, 0), glm::vec2(-half.x, 0), glm::vec2(0, half.y), glm::vec2(0, -half.y)})
                EXPECT_GT(nail1.AlphaAt(image->transform().TransformPoint(glm::vec3(tip, 0))), 0.0f)
                    << "an arm of a glint off nail 1";
        }
    }
    // The glints keep two sets of points, one for whole glints and one for thin ones; this band
    // may feed only the second.
    EXPECT_TRUE(glints.glitteredPoints().empty()) << "too thin for a whole glint";
    EXPECT_FALSE(glints.thinPoints().empty());
    EXPECT_GT(framesWithGlints, 120) << "the thin band glints most of the time";
}

TEST_F(HandSceneTest, GlitterOnANailGlintsThereAndNowhereElse) {
    const platform::TexturePtr tile =
        PaintUtils::ConvertSpriteToTexture(ContentDataAsset::Load("glitterynailpolish")->content[2]);
    // With no end row given, the glitter is not confined to a thin band here, so only the lower
    // bound of 200 is checked below.
    GlobalVariables::nailTextures[1] = testing::NailGlitteredFrom(*tile, 200);
    const std::vector<std::uint8_t> bytes = GlobalVariables::nailTextures[1]->RawData();
    OpenHand();
    std::vector<const GlitterGlints*> glints;
    // Filled in nail order, so glints[1] belongs to nail 1 and can be compared by pointer with the
    // source of each glint shown.
    for (int f = 0; f < 5; ++f)
        glints.push_back(At("Canvas/Hand/Nails/Glints" + std::to_string(f))->GetComponent<GlitterGlints>());
    const platform::Mask& nail1 = *At("Canvas/Hand/Nails/Nail1")->GetComponent<platform::Mask>();
    int framesWithGlints = 0;
    for (int frame = 0; frame < 240; ++frame) {
        platform::Engine::RunFrame();
        const auto shown = testing::ShownGlints(glints);
        // Glints of all five nails are gathered here, so one on a bare nail counts as shown and
        // then fails the check on its source.
        framesWithGlints += !shown.empty();
        for (const auto& g : shown) {
            ASSERT_EQ(g.on, glints[1]) << "a glint on a nail without glitter";
            ASSERT_TRUE(testing::LaidFromTile(bytes, 300, g.point.x, g.point.y, *tile)) << "a glint off the glitter";
            EXPECT_GE(g.point.y, 200);
        }
        for (const auto& image : glints[1]->glints()) {
            if (image->gameObject().activeSelf()) {
                EXPECT_GT(nail1.AlphaAt(image->transform().position()), 0.0f) << "a glint drawn off nail 1";
            }
        }
    }
    EXPECT_GT(framesWithGlints, 120);
    // The copy was taken before the scene opened, so a single changed byte after 240 frames of
    // glints would show.
    EXPECT_TRUE(GlobalVariables::nailTextures[1]->RawData() == bytes) << "the nail's texture is only read";
}

// --- Rings and copy mode through the scene's controls ------------------------------------------------

TEST_F(HandSceneTest, RingsPutOnByTappingTheirPlacesComeBack) {
    OpenHand();
    OpenGroup("rings");
    PickItem(1);
    Click("Canvas/Jewellery/Rings/Ring0");
    // Ring selection stays on after a ring is placed, so one pick can dress several fingers.
    Click("Canvas/Jewellery/Rings/Ring4");
    Click("Canvas/Hand/HandImage");  // a tap on the hand ends ring selection
    EXPECT_FALSE(manager->choosingRing());
    EXPECT_EQ(manager->ringsAnimator->currentStateName(), "RingsIdle");
    Click("Canvas/Jewellery/Rings/Ring0/RingImage");  // outside ring selection: nothing
    EXPECT_NE(GlobalVariables::savedRings[0], nullptr);

    // Opening the scene again builds the hand from the saved rings, which shows they come back
    // from the design and not from objects left standing.
    OpenHand();
    for (int i = 0; i < 5; ++i) {
        auto* ring =
            At("Canvas/Jewellery/Rings/Ring" + std::to_string(i) + "/RingImage")->GetComponent<platform::Image>();
        EXPECT_EQ(ring->enabled(), i == 0 || i == 4) << "finger " << i;
        // The parent's own image is separate from the ring picture in its child, and it has to be
        // off on all five fingers while no ring is being chosen.
        EXPECT_FALSE(At("Canvas/Jewellery/Rings/Ring" + std::to_string(i))->GetComponent<platform::Image>()->enabled());
    }
}

TEST_F(HandSceneTest, CopyModeThroughItsButtonAndTheCopyControls) {
    const platform::TexturePtr source = std::make_shared<platform::Texture2D>(300, 400);
    GlobalVariables::nailTextures[2] = source;
    GlobalVariables::nailFinishes[2] = {true, false};
    // The two finishes are opposite in both fields, so neither keeping the target's own nor
    // merging the two would pass: a merge would give {true, true}.
    GlobalVariables::nailFinishes[4] = {false, true};
    OpenHand();
    Click(std::string(kMenu) + "BottomButtons/ButtonCopy");
    EXPECT_TRUE(At("Canvas/CopyNails")->activeInHierarchy());
    EXPECT_TRUE(At(std::string(kMenu) + "BottomButtons/CopyButtonBg")->GetComponent<platform::Image>()->enabled());
    // The first nail tapped is the source and the next one receives the copy.
    Click("Canvas/CopyNails/CopyNail2");
    Click("Canvas/CopyNails/CopyNail4");
    // Compared by pointer: after copying, both nails share one texture object.
    EXPECT_EQ(GlobalVariables::nailTextures[4], source);
    EXPECT_EQ(GlobalVariables::nailFinishes[4], (NailFinish{true, false})) << "the glitter comes with the copy";
    EXPECT_EQ(At("Canvas/Hand/Nails/Nail4/NailTexture")->GetComponent<platform::RawImage>()->texture, source);
    Click(std::string(kMenu) + "BottomButtons/ButtonCopy");
    EXPECT_FALSE(At("Canvas/CopyNails")->activeInHierarchy());
    EXPECT_EQ(At("Canvas/TapHere/Arrows/Arrow2")->GetComponent<platform::Image>()->color.g, 1.0f);
    EXPECT_EQ(At("Canvas/TapHere/Arrows/Arrow2")->GetComponent<platform::Image>()->color.r, 1.0f) << "white again";
}

// A tattoo selected when ring selection starts is put down by the tap on the hand that
// ends ring selection, so that the hand is left with nothing selected.
TEST_F(HandSceneTest, TheHandTapThatEndsRingSelectionPutsTheSelectedTattooDown) {
    OpenHand();
    OpenGroup("tattoos");
    PickItem(0);
    ASSERT_TRUE(Tattoo::currentTattoo);
    // The object is remembered here because currentTattoo will be empty by the time its controls
    // are checked.
    GameObject* tattoo = &Tattoo::currentTattoo->gameObject();
    OpenGroup("rings");
    PickItem(1);
    ASSERT_TRUE(manager->choosingRing());
    ASSERT_EQ(&Tattoo::currentTattoo->gameObject(), tattoo) << "picking a ring keeps the tattoo selected";
    ASSERT_TRUE(tattoo->GetChild(0)->activeSelf()) << "its controls show";

    Click("Canvas/Hand/HandImage");
    EXPECT_FALSE(manager->choosingRing());
    EXPECT_FALSE(Tattoo::currentTattoo) << "the tap on the hand deselects the tattoo";
    EXPECT_FALSE(tattoo->GetChild(0)->activeSelf()) << "its controls are hidden";
}

}  // namespace
}  // namespace lacquerly::handtest

namespace lacquerly::handtest {
namespace {

// What the dressing of the hand sounds like: a pop as a ring goes on a finger (and as another
// ring replaces it) and as a bracelet goes on, none as they come off, a swish for a tattoo.
TEST_F(HandSceneTest, JewelleryPopsOnAndATattooSwishes) {
    OpenHand();
    SoundManager& sound = *SoundManager::Instance();
    struct Case {
        const char* what;
        std::function<void(HandSceneManager&, TattooControll&)> act;
        // A pointer to member names the sound to watch, so one loop can count starts of the pop in
        // some cases and of the swish in others.
        platform::Ref<platform::AudioSourceComponent> SoundManager::*source;
        int starts;
    } cases[] = {
        {"a ring on finger 1", [](HandSceneManager& m, TattooControll&) { m.SetSelectedRing(1); }, &SoundManager::pop, 1},
        {"the same ring tapped off", [](HandSceneManager& m, TattooControll&) { m.ClearRing(1); }, &SoundManager::pop, 0},
        {"a bracelet on", [](HandSceneManager& m, TattooControll&) { m.SetBracelet(2); }, &SoundManager::pop, 1},
        {"the bracelet off", [](HandSceneManager& m, TattooControll&) { m.SetBracelet(2); }, &SoundManager::pop, 0},
        {"a tattoo", [](HandSceneManager&, TattooControll& t) { t.InstantiateTattoo(0); }, &SoundManager::swish, 1},
    };
    OpenGroup("rings");
    PickItem(3);
    for (const Case& c : cases) {
        if (std::string(c.what) == "a bracelet on") OpenGroup("bracelets");
        if (std::string(c.what) == "a tattoo")
            GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
        // Counted after the pop-ups have been opened, so only what the action itself starts is
        // compared.
        const int before = (sound.*c.source)->starts();
        c.act(*manager, *tattoos);
        EXPECT_EQ((sound.*c.source)->starts(), before + c.starts) << c.what;
    }
}

}  // namespace
}  // namespace lacquerly::handtest

namespace lacquerly::handtest {
namespace {

// Back from a nail the player worked on: once the cover has lifted, stars burst from that
// nail and a chime plays, then all of it is gone; the next arrival has no burst.
TEST_F(HandSceneTest, ANailJustFinishedBurstsWithSparklesAndAChimeOnce) {
    // Stands in for a visit to the nail scene. It is set before the hand opens because the hand
    // reads it on arrival and puts it back to -1.
    FingerSceneManager::finishedFinger = 2;
    OpenHand();  // the cover's arrival: 0.6 s, past the burst's 0.45 s wait
    auto* burst = At("Canvas/NailDoneBurst")->GetComponent<NailDoneBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(FingerSceneManager::finishedFinger, -1) << "the hand took the finished nail";
    ASSERT_TRUE(burst->playing());
    EXPECT_EQ(burst->finger(), 2);
    EXPECT_EQ(SoundManager::Instance()->chime->starts(), 1) << "one chime with the burst";

    // The burst began at about 0.45 s of the 0.6 s already run, so after this it is some 0.3 s
    // old: long enough for the stars to have spread, with all of them still showing.
    platform::Engine::RunSeconds(0.15);
    const glm::vec3 nail = At("Canvas/Hand/Nails/Nail2/NailTexture")->transform().position();
    int shown = 0;
    glm::vec3 centre{0.0f};
    for (int i = 0; i < burst->gameObject().childCount(); ++i) {
        GameObject* star = burst->gameObject().GetChild(i);
        // The burst has children other than stars, so only those whose name begins with "Star"
        // count, and only while their image is on.
        if (star->name.rfind("Star", 0) != 0 || !star->GetComponent<platform::Image>()->enabled()) continue;
        ++shown;
        centre += star->transform().position();
    }
    ASSERT_EQ(shown, burst->stars) << "every star is out";
    // The mean position of all the stars has to stay near the nail: they fly out to every side, so
    // their offsets largely cancel.
    centre /= static_cast<float>(shown);
    EXPECT_LT(glm::length(glm::vec2(centre - nail)), 40.0f) << "the stars spread round nail 2";

    platform::Engine::RunSeconds(1.0);
    EXPECT_FALSE(burst->playing()) << "a short moment";
    // All children are checked this time, not just the stars.
    for (int i = 0; i < burst->gameObject().childCount(); ++i)
        EXPECT_FALSE(burst->gameObject().GetChild(i)->GetComponent<platform::Image>()->enabled())
            << "nothing stays behind";
    EXPECT_EQ(SoundManager::Instance()->chime->starts(), 1);

    OpenHand();
    EXPECT_FALSE(At("Canvas/NailDoneBurst")->GetComponent<NailDoneBurst>()->playing()) << "once per finished nail";
}

// Each tool of the bottom row shows its name the first time the hand is seen, and only then.
TEST_F(HandSceneTest, TheToolsShowTheirNamesTheFirstTimeOnly) {
    OpenHand();
    const std::string row = std::string(kMenu) + "BottomButtons/";
    for (const char* tool : {"ButtonRings", "ButtonBracelets", "ButtonTattoos", "ButtonNailShapes", "ButtonCopy"})
        EXPECT_TRUE(At(row + tool + "/ToolName")->activeInHierarchy()) << tool;
    // The second opening waits only 0.6 s, a moment at which the names were still up on the first
    // visit, so names shown again would be caught.
    platform::Engine::RunSeconds(3.0);
    EXPECT_FALSE(At(row + "ButtonRings/ToolName")->activeInHierarchy()) << "the names give way after a while";
    OpenHand();
    EXPECT_FALSE(At(row + "ButtonRings/ToolName")->activeInHierarchy()) << "seen once, not shown again";
}

}  // namespace
}  // namespace lacquerly::handtest
