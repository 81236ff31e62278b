// HandSceneManager in a small hand built by the test: five nails, five decoration holders,
// ring places, a bracelet, pop-up item buttons, the tap-here arrows and a copy layer, each
// as plain images, so that every field can be looked at directly.
#include <array>
#include <string>

#include "hand_editor/HandSceneManager.h"
#include "hand_editor/HandTestSupport.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "support/PlacedRecords.h"

namespace lacquerly::handtest {
namespace {

using platform::GameObject;
using platform::Image;

// Counts the plays of a state whose clip raises "Played" when it is entered.
class PlayCounter : public platform::Component {
public:
    // Stays at 0 until the active state is entered, so the tests read it as the number of hints
    // played since the scene was built.
    int plays = 0;
    // The name must match the event that Controller puts in the active clip. Build adds this
    // component to the same object as the hint's Animator.
    void RegisterMethods() override {
        Method("Played", [this] { ++plays; });
    }
};

// Makes two states of 0.1 s each, of which the active one alone carries an event. Going back to
// the idle state therefore leaves a PlayCounter as it was, and a test can use that to get ready
// for a second play.
platform::AnimatorControllerPtr Controller(const std::string& idle, const std::string& active) {
    auto controller = std::make_shared<platform::AnimatorController>(idle + active);
    controller->AddState(idle, std::make_shared<platform::AnimationClip>(idle, 0.1f));
    auto clip = std::make_shared<platform::AnimationClip>(active, 0.1f);
    // At time 0 the event belongs to entering the state, so a play is counted without waiting for
    // the 0.1 s clip to end.
    clip->AddEvent(0.0f, "Played");
    controller->AddState(active, clip);
    return controller;
}

// More buttons than the four bracelets or four rings, so a filled pop-up leaves buttons 4 and 5
// without a picture from the group.
constexpr int kItemButtons = 6;

// Holds the scene and the catalogue groups for the tests. A test writes the saved design into
// GlobalVariables first, then calls Open, because the manager reads the design as it starts; after
// that the test calls the manager's methods directly and compares GlobalVariables with what the
// images show.
class HandSceneManagerTest : public HandTest {
protected:
    // The base class goes first because it puts the design back to its launch state. The groups
    // live in the fixture and not in the scene, so a second Open in one test still compares
    // against the same sprites.
    void SetUp() override {
        HandTest::SetUp();
        shapes = Group("shape", 3);
        bracelets = Group("Bracelets", 4);
        rings = Group("rings", 4);
        // A colour and a size of its own, 3 by 4, let the start-up test recognise the texture made
        // from this picture.
        defaultNail = Picture("default nail", {200, 180, 170, 255}, 3, 4);
    }

    // Fills the manager's fields after the component is added. That order works because the
    // manager starts in the first frame, which Open runs once this has returned. List positions
    // and child positions both stand for finger numbers here, so the order in which objects are
    // created matters.
    void Build(platform::Scene& scene) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->AddComponent<platform::Camera>();
        camera->transform().localPosition = {0, 0, -10};
        GameObject* canvas = platform::Canvas::Create("Canvas");

        manager = GameObject::Create("HandSceneManager")->AddComponent<HandSceneManager>();
        manager->handSprites = {Picture("hand 0"), Picture("hand 1")};
        manager->handImageHolder = platform::Canvas::CreateRect("HandImage", canvas, {900, 1300})->AddComponent<Image>();
        manager->defaultNailSprite = defaultNail;
        manager->nailShapeSprites = shapes;
        GameObject* arrows = platform::Canvas::CreateRect("Arrows", canvas, {900, 200});
        for (int i = 0; i < kFingers; ++i) {
            // Spreads the nails evenly about the middle: x is -400, -200, 0, 200 and 400 for
            // fingers 0 to 4.
            const glm::vec2 at{-400.0f + 200.0f * i, 300.0f};
            GameObject* nail = platform::Canvas::CreateRect("Nail" + std::to_string(i), canvas, {90, 120}, at);
            // This list grows by one in each round, so its index equals the finger number only
            // while the loop runs in finger order. The other per-finger fields are set by index.
            manager->nailShapeMaskHolders.emplace_back(nail->AddComponent<Image>());
            manager->nailImageHolders[i] =
                platform::Canvas::CreateRect("Texture", nail, {90, 120})->AddComponent<platform::RawImage>();
            // Has no children of its own, so its child count in the tests is exactly the number of
            // replicas the manager has put there.
            manager->decosHolders[i] = platform::Canvas::CreateRect("Decos" + std::to_string(i), canvas, {480, 640}, at);
            Image* place =
                platform::Canvas::CreateRect("Ring" + std::to_string(i), canvas, {100, 100}, at - glm::vec2(0, 200))
                    ->AddComponent<Image>();
            // The worn ring is a child image, while the image on the place itself shows the offer.
            // The offer is hidden by disabling that one component, not the object, so the child
            // can still be seen. It must stay child 0, where RingOf looks for it.
            platform::Canvas::CreateRect("RingImage", &place->gameObject(), {100, 100})->AddComponent<Image>();
            manager->ringsImageHoolders[i] = place;
            // Arrow i has to be child i of the holder, because ArrowColour finds it by that
            // position.
            platform::Canvas::CreateRect("Arrow" + std::to_string(i), arrows, {40, 50})->AddComponent<Image>();
        }
        arrows->AddComponent<platform::Animator>()->controller = Controller("Hidden", "TapHere");
        // On the Animator's own object, so that the "Played" event of the TapHere clip reaches it.
        hint = arrows->AddComponent<PlayCounter>();
        manager->tapHereAnimator = arrows->GetComponent<platform::Animator>();
        manager->tapHereArrowsHolder = arrows;

        // A prefab is not made by CreateRect, so it is marked as a rectangle by hand; the replicas
        // made from it are given a width and a height from their records.
        GameObject* replica = scene.CreatePrefab("Replica");
        replica->transform().isRect = true;
        replica->AddComponent<Image>();
        manager->decoReplicaTemplate = replica;

        manager->braceletImageHolder =
            platform::Canvas::CreateRect("Bracelet", canvas, {400, 200})->AddComponent<Image>();
        GameObject* ringsHolder = platform::Canvas::CreateRect("RingsSelection", canvas, {10, 10});
        // Same pair of states as the hint, but with no counter on the object: the ring tests read
        // the name of the current state instead.
        ringsHolder->AddComponent<platform::Animator>()->controller = Controller("RingsIdle", "RingsSelect");
        manager->ringsAnimator = ringsHolder->GetComponent<platform::Animator>();
        GameObject* items = platform::Canvas::CreateRect("ItemsHolder", canvas, {600, 600});
        // The buttons share one name, so they are told apart by child position alone, which is
        // also the index of the picture they show.
        for (int k = 0; k < kItemButtons; ++k)
            platform::Canvas::CreateRect("Item", items, {100, 100})->AddComponent<Image>();
        manager->selectionButtonsHolder = items;
        manager->xSprite = Picture("x mark");
        manager->copyNailsLayer = platform::Canvas::CreateRect("CopyNails", canvas, {900, 1300});
        manager->copyButtonBg = platform::Canvas::CreateRect("CopyBg", canvas, {200, 200})->AddComponent<Image>();
        // Starts in the state that goes with copy mode being off, so the copy mode test can see it
        // go on and off again.
        manager->copyButtonBg->SetEnabled(false);
    }

    // Loads the small hand and runs its first frame (HandSceneManager starts in it).
    void Open() {
        // May be called more than once in a test. Each call runs Build again, which points manager
        // and hint at the new objects, while GlobalVariables and the manager's static index carry
        // over as they do between visits in the game.
        LoadScene("MiniHand", [this](platform::Scene& scene) { Build(scene); });
        platform::Engine::RunFrame();
    }

    platform::Image* RingOf(int finger) const {
        return manager->ringsImageHoolders[finger]->gameObject().GetChild(0)->GetComponent<Image>();
    }
    // Asks for the component's state and not the object's, since the worn ring hangs below the
    // same object.
    bool PlaceholderShown(int finger) const { return manager->ringsImageHoolders[finger]->enabled(); }
    platform::Image* ItemButton(int k) const {
        return manager->selectionButtonsHolder->GetChild(k)->GetComponent<Image>();
    }
    GameObject* Holder(int finger) const { return manager->decosHolders[finger].get(); }
    // What the nail shows, as opposed to what is saved: for a bare nail
    // GlobalVariables::nailTextures holds null while this is the default nail's texture.
    platform::TexturePtr Shown(int finger) const { return manager->nailImageHolders[finger]->texture; }
    glm::vec4 ArrowColour(int finger) const {
        return manager->tapHereArrowsHolder->GetChild(finger)->GetComponent<Image>()->color;
    }
    // The item buttons as a filled pop-up shows them.
    void FillItemButtons(const ContentDataAssetPtr& group) {
        // Picks by index are looked up in this group, so it has to be the one whose pictures are
        // on the buttons.
        GlobalVariables::currentSelectionGroup = group;
        // Stops at the shorter of the two lists. With four bracelets, buttons 0 to 3 are written
        // and 4 and 5 are left alone. A remove mark on one of the written buttons is lost.
        for (int k = 0; k < kItemButtons && k < static_cast<int>(group->content.size()); ++k)
            ItemButton(k)->sprite = group->content[k];
    }

    static NailDecorationData Record(const std::string& name, glm::vec3 position, float turn, glm::vec2 size) {
        return testsupport::DecorationRecord(Picture(name), position, turn, size);
    }
    // Makes a new list object on each call. Tests that need one list on two fingers must store the
    // same pointer twice, as copy mode does.
    static NailDecorationListPtr List(std::initializer_list<NailDecorationData> records) {
        return std::make_shared<NailDecorationList>(records);
    }
    // A new object each time, never given any pixels here, because the tests compare textures by
    // pointer. Two calls therefore give two different textures, even though their size is the
    // same.
    static platform::TexturePtr Painted() { return std::make_shared<platform::Texture2D>(3, 4); }

    static constexpr int kFingers = 5;
    ContentDataAssetPtr shapes, bracelets, rings;
    platform::SpritePtr defaultNail;
    // Both point into the scene built last and are replaced by the next Open, so a test must not
    // keep a copy of them across two calls.
    HandSceneManager* manager = nullptr;
    PlayCounter* hint = nullptr;
};

// --- Start-up --------------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, AFreshDesignShowsTheDefaultNailEverywhereAndNoReplicas) {
    Open();
    const platform::TexturePtr bare = manager->defaultNailTexture();
    ASSERT_NE(bare, nullptr) << "the default nail becomes a readable texture at start-up";
    EXPECT_EQ(bare->width(), 3);
    EXPECT_EQ(bare->GetPixel(1, 1), (platform::Color32{200, 180, 170, 255})) << "made from the default nail picture";
    for (int i = 0; i < kFingers; ++i) {
        // Compares pointers: the five nails share one default texture instead of having a copy
        // each.
        EXPECT_EQ(Shown(i), bare) << "nail " << i;
        EXPECT_EQ(Holder(i)->childCount(), 0) << "nail " << i << " has no decorations";
        EXPECT_EQ(manager->nailShapeMaskHolders[i]->sprite, shapes->content[0]) << "shape 0 on nail " << i;
        EXPECT_FALSE(RingOf(i)->enabled()) << "no ring on finger " << i;
        EXPECT_FALSE(PlaceholderShown(i)) << "no ring place shown on finger " << i;
    }
    EXPECT_FALSE(manager->braceletImageHolder->gameObject().activeSelf()) << "no bracelet";
    EXPECT_FALSE(manager->copyNailsLayer->activeSelf()) << "copy mode starts off";
}

TEST_F(HandSceneManagerTest, StartUpShowsTheChosenSkinShapeTexturesRingsAndBracelet) {
    // Each choice differs from its launch value, and the ring and the texture sit on different
    // fingers, so a value that is ignored or lands on the wrong finger shows up.
    GlobalVariables::currentSkin = 1;
    GlobalVariables::currentNailShape = 2;
    const platform::TexturePtr painted = Painted();
    GlobalVariables::nailTextures[3] = painted;
    GlobalVariables::savedRings[1] = rings->content[2];
    GlobalVariables::currentBracelet = bracelets->content[3];
    Open();
    EXPECT_EQ(NameOf(manager->handImageHolder->sprite), "hand 1");
    EXPECT_EQ(manager->nailShapeMaskHolders[4]->sprite, shapes->content[2]);
    EXPECT_EQ(Shown(3), painted) << "the saved texture itself, not a copy";
    EXPECT_EQ(Shown(2), manager->defaultNailTexture());
    EXPECT_TRUE(RingOf(1)->enabled());
    EXPECT_EQ(RingOf(1)->sprite, rings->content[2]);
    EXPECT_FALSE(RingOf(0)->enabled());
    // Includes finger 1, which wears a ring: places are offered during ring selection, not at
    // start-up.
    for (int i = 0; i < kFingers; ++i) EXPECT_FALSE(PlaceholderShown(i)) << "finger " << i;
    EXPECT_TRUE(manager->braceletImageHolder->gameObject().activeSelf());
    EXPECT_EQ(manager->braceletImageHolder->sprite, bracelets->content[3]);
}

TEST_F(HandSceneManagerTest, FingersWithoutRecordsGetNoReplicasWhileTheOthersGetTheirs) {
    // Three ways of having no decorations are covered: an entry set to null, a list with no
    // records, and finger 3, whose entry is left as the launch state has it.
    GlobalVariables::nailDecoDataPerFinger[0] = nullptr;
    GlobalVariables::nailDecoDataPerFinger[1] = List({});
    GlobalVariables::nailDecoDataPerFinger[2] = List({Record("a", {1, 2, 0}, 0, {50, 50}), Record("b", {}, 0, {60, 60})});
    GlobalVariables::nailDecoDataPerFinger[4] = List({Record("c", {}, 0, {70, 70})});
    Open();
    const int expected[kFingers] = {0, 0, 2, 0, 1};
    for (int i = 0; i < kFingers; ++i) EXPECT_EQ(Holder(i)->childCount(), expected[i]) << "finger " << i;
}

TEST_F(HandSceneManagerTest, ReplicasFollowTheirRecordsInOrderTheLastOnTop) {
    // No two records share a picture, a position, a turn or a size, so a replica that took a value
    // from its neighbour would fail. The turns include a negative one and a half turn.
    GlobalVariables::nailDecoDataPerFinger[2] =
        List({Record("first", {10, -20, 0}, 30, {80, 40}), Record("second", {-100, 250, 0}, -90, {128, 128}),
              Record("third", {0, 0, 0}, 180, {30, 60})});
    Open();
    GameObject* holder = Holder(2);
    ASSERT_EQ(holder->childCount(), 3);
    const auto& records = *GlobalVariables::nailDecoDataPerFinger[2];
    for (int d = 0; d < 3; ++d) {
        const platform::Transform& t = holder->GetChild(d)->transform();
        const NailDecorationData& r = records[d];
        EXPECT_EQ(NameOf(holder->GetChild(d)->GetComponent<Image>()->sprite), NameOf(r.decoSprite))
            << "child " << d << " shows record " << d << ": later records draw above earlier ones";
        EXPECT_EQ(t.localPosition, r.decoPosition) << "record " << d;
        // The record's size goes into the rectangle and not into the scale, so a template with
        // another scale must not show through.
        EXPECT_EQ(t.localScale, glm::vec3(1.0f)) << "record " << d;
        EXPECT_EQ(t.size(), r.decoSizeDelta) << "record " << d;
        // Compares angles and not quaternions, because a quaternion and its negative stand for the
        // same turn.
        EXPECT_NEAR(AngleZ(t.localRotation), AngleZ(r.decoRotation), 1e-3) << "record " << d;
    }
    // Only finger 2 has records, so the last replica made in the whole scene is the one for its
    // third record.
    EXPECT_EQ(manager->lastReplica(), holder->GetChild(2));
}

// --- The reset ---------------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, TheResetEmptiesNailsInPlaceAndKeepsRingsBraceletAndTattoos) {
    // One list on fingers 0 and 3 means the reset meets it a second time when it is already empty,
    // and has to cope with that.
    const NailDecorationListPtr shared = List({Record("a", {}, 0, {50, 50})});
    GlobalVariables::nailDecoDataPerFinger[0] = shared;
    GlobalVariables::nailDecoDataPerFinger[3] = shared;  // as copy mode leaves it
    GlobalVariables::nailDecoDataPerFinger[1] = List({Record("b", {}, 0, {50, 50}), Record("c", {}, 0, {50, 50})});
    for (auto& texture : GlobalVariables::nailTextures) texture = Painted();
    GlobalVariables::savedRings[2] = rings->content[1];
    GlobalVariables::currentBracelet = bracelets->content[0];
    GlobalVariables::handTattooData->push_back(HandTattooData{});
    // Keeps the pointer, so that the checks at the end can tell an untouched list from a new one
    // with the same number of tattoos.
    const HandTattooListPtr tattoos = GlobalVariables::handTattooData;
    Open();

    // Set before the call because the reset takes the shape from here: the nails opened with shape
    // 0 and must end with shape 1.
    GlobalVariables::currentNailShape = 1;
    manager->ResetNailShapesAndTextures();
    platform::Engine::RunFrame();  // destroyed replicas go at the end of the frame

    for (int i = 0; i < kFingers; ++i) {
        EXPECT_EQ(Holder(i)->childCount(), 0) << "finger " << i;
        EXPECT_EQ(GlobalVariables::nailTextures[i], nullptr) << "finger " << i;
        EXPECT_EQ(Shown(i), manager->defaultNailTexture()) << "finger " << i;
        EXPECT_EQ(manager->nailShapeMaskHolders[i]->sprite, shapes->content[1]) << "the new shape on nail " << i;
    }
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[0], shared) << "the list object stays, emptied";
    EXPECT_TRUE(shared->empty());
    EXPECT_TRUE(GlobalVariables::nailDecoDataPerFinger[1]->empty());
    // The reset empties lists that exist and must not create one for a finger that had none.
    EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[2], nullptr) << "an absent list stays absent";
    EXPECT_EQ(GlobalVariables::savedRings[2], rings->content[1]);
    EXPECT_TRUE(RingOf(2)->enabled());
    EXPECT_EQ(GlobalVariables::currentBracelet, bracelets->content[0]);
    EXPECT_TRUE(manager->braceletImageHolder->gameObject().activeSelf());
    EXPECT_EQ(GlobalVariables::handTattooData, tattoos);
    EXPECT_EQ(tattoos->size(), 1u);
}

TEST_F(HandSceneManagerTest, TheNailShapeWarningsAnswers) {
    struct Case {
        const char* name;
        bool reset;
        int shapeAfter;
        bool texturesKept;
    };
    // Each round starts from shape 1 with a painted nail and opens the scene again, since the
    // first answer leaves shape 2 and no texture behind.
    for (const Case& c :
         {Case{"yes resets in the new shape", true, 2, false}, Case{"no puts the shown shape back", false, 1, true}}) {
        GlobalVariables::currentNailShape = 1;
        GlobalVariables::nailTextures[0] = Painted();
        Open();
        // From here the saved shape is 2 while the nails still show shape 1. Answering no must
        // therefore bring back 1 from what the manager knows, because the design no longer holds
        // it.
        GlobalVariables::currentNailShape = 2;  // what MenuManager stores before asking
        manager->AnswerNailShapeWarning(c.reset);
        EXPECT_EQ(GlobalVariables::currentNailShape, c.shapeAfter) << c.name;
        EXPECT_EQ(manager->nailShapeMaskHolders[0]->sprite, shapes->content[c.shapeAfter]) << c.name;
        EXPECT_EQ(GlobalVariables::nailTextures[0] != nullptr, c.texturesKept) << c.name;
    }
}

// --- The idle hint -----------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, WithNoTouchTheHintPlaysOnceFiveSecondsAfterStart) {
    Open();  // frame 1: the routine starts
    // At 60 frames a second, 5 s are 300 frames. Open has run the frame in which the routine
    // starts, so 299 more stop one frame short of the wait, and the next one completes it.
    platform::Engine::RunFrames(299);
    EXPECT_EQ(hint->plays, 0) << "not before 5 s";
    platform::Engine::RunFrames(1);
    EXPECT_EQ(hint->plays, 1) << "5.0 s after the start";
    // Leaves TapHere so that a second play would enter the state again and be counted. The 12 s
    // that follow are long enough for two more waits of 5 s.
    manager->tapHereAnimator->Play("Hidden");
    platform::Engine::RunSeconds(12.0);
    EXPECT_EQ(hint->plays, 1) << "the hint never repeats in the same scene";
}

TEST_F(HandSceneManagerTest, TouchesEveryFourAndAHalfSecondsKeepTheHintOff) {
    Open();
    for (int touch = 0; touch < 6; ++touch) {
        // Leaves out two frames for the tap, so that a round lasts 4.5 s: 268 frames of waiting
        // and 2 for the touch. Six rounds give the 27 s named below.
        platform::Engine::RunSeconds(4.5 - 2.0 / 60.0);
        Tap({10, 10});
        // The timer runs down, so a high value right after the touch means it was set back.
        // Without that it would be near 0.5 by now.
        EXPECT_GE(manager->idleTimer(), 4.5f) << "a touch starts the count again";
    }
    EXPECT_EQ(hint->plays, 0) << "27 s of touches every 4.5 s";
    // The two waits add up to 5.0 s after the last tap; the first ends at 4.4 s, before the hint
    // may play.
    platform::Engine::RunSeconds(4.4);
    EXPECT_EQ(hint->plays, 0) << "not within 4.5 s of the last touch";
    platform::Engine::RunSeconds(0.6);
    EXPECT_EQ(hint->plays, 1) << "between 4.5 and 5 s after the last touch";
}

// --- Rings -------------------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, PickingARingOffersThePlacesOfTheFingersWithoutOne) {
    // Fingers 0 and 3 wear rings from the start, which leaves places to offer on 1, 2 and 4.
    GlobalVariables::savedRings[0] = rings->content[0];
    GlobalVariables::savedRings[3] = rings->content[1];
    Open();
    // SelectRing gets an index only, so the group it counts in must be set before the call.
    GlobalVariables::currentSelectionGroup = rings;
    manager->SelectRing(2);
    EXPECT_EQ(GlobalVariables::selectedRing, rings->content[2]);
    EXPECT_TRUE(platform::Log::Contains("SelectRing"));
    EXPECT_EQ(manager->ringsAnimator->currentStateName(), "RingsSelect");
    const bool offered[kFingers] = {false, true, true, false, true};
    for (int i = 0; i < kFingers; ++i) {
        EXPECT_EQ(PlaceholderShown(i), offered[i]) << "finger " << i;
        // Holds for the hidden places too. A place that is shown later, when its finger's ring
        // comes off, then already has the right picture.
        EXPECT_EQ(manager->ringsImageHoolders[i]->sprite, rings->content[2]) << "every place shows the picked ring";
    }
    manager->SetSelectedRing(1);
    EXPECT_EQ(GlobalVariables::savedRings[1], rings->content[2]);
    EXPECT_FALSE(PlaceholderShown(1));
    EXPECT_TRUE(RingOf(1)->enabled());
    EXPECT_EQ(RingOf(1)->sprite, rings->content[2]);
}

TEST_F(HandSceneManagerTest, TappingAWornRingTakesThePickedOneOffAndSwapsAnother) {
    // Finger 0 wears the very ring that is picked below and finger 1 a different one, so the two
    // taps take the two different paths: off, and swapped.
    GlobalVariables::savedRings[0] = rings->content[2];
    GlobalVariables::savedRings[1] = rings->content[0];
    Open();
    GlobalVariables::currentSelectionGroup = rings;
    manager->SelectRing(2);

    manager->TapWornRing(0);  // wears the picked ring
    EXPECT_EQ(GlobalVariables::savedRings[0], nullptr);
    EXPECT_FALSE(RingOf(0)->enabled());
    EXPECT_TRUE(PlaceholderShown(0)) << "the place offers the ring again";

    manager->TapWornRing(1);  // wears another ring
    EXPECT_EQ(GlobalVariables::savedRings[1], rings->content[2]);
    EXPECT_TRUE(RingOf(1)->enabled());
    EXPECT_EQ(RingOf(1)->sprite, rings->content[2]);
    EXPECT_FALSE(PlaceholderShown(1));

    manager->ExitRingSelection();
    EXPECT_EQ(manager->ringsAnimator->currentStateName(), "RingsIdle");
    for (int i = 0; i < kFingers; ++i) EXPECT_FALSE(PlaceholderShown(i)) << "finger " << i;
    // Finger 1 now wears the picked ring, so during selection this same tap would take it off.
    // That makes it a real check that leaving the selection switches taps off.
    manager->TapWornRing(1);
    EXPECT_EQ(GlobalVariables::savedRings[1], rings->content[2]) << "outside ring selection a tap changes nothing";
}

TEST_F(HandSceneManagerTest, RingsChosenOnTwoFingersComeBackOnTheNextVisit) {
    Open();
    GlobalVariables::currentSelectionGroup = rings;
    manager->SelectRing(1);
    manager->SetSelectedRing(0);
    manager->SetSelectedRing(4);
    manager->ExitRingSelection();

    // Nothing but the saved rings links the two visits, so the rings seen below can only come from
    // there. No ring is picked in this visit, and the places stay hidden.
    Open();  // the scene again, with new objects
    for (int i = 0; i < kFingers; ++i) {
        EXPECT_EQ(RingOf(i)->enabled(), i == 0 || i == 4) << "finger " << i;
        EXPECT_FALSE(PlaceholderShown(i)) << "finger " << i;
    }
    EXPECT_EQ(RingOf(4)->sprite, rings->content[1]);
}

// --- The bracelet ------------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, TheBraceletIsWornSwappedAndTakenOffWithItsRemoveMark) {
    Open();
    FillItemButtons(bracelets);
    // The mark's index is 0 before any pick, and moving the mark gives the button at the old index
    // its picture back. Blanking button 0 makes that visible: picking 2 refills button 0 and marks
    // button 2.
    ItemButton(0)->sprite = nullptr;  // shows what button 0 gets back at the first pick

    manager->SetBracelet(2);
    EXPECT_EQ(GlobalVariables::currentBracelet, bracelets->content[2]);
    EXPECT_TRUE(manager->BraceletWorn());
    EXPECT_EQ(manager->braceletImageHolder->sprite, bracelets->content[2]);
    EXPECT_EQ(ItemButton(0)->sprite, bracelets->content[0]) << "the first pick gives button 0 its own picture";
    EXPECT_EQ(NameOf(ItemButton(2)->sprite), "x mark");
    EXPECT_EQ(HandSceneManager::indexOfXSprite, 2);

    manager->SetBracelet(3);
    EXPECT_EQ(GlobalVariables::currentBracelet, bracelets->content[3]);
    EXPECT_EQ(ItemButton(2)->sprite, bracelets->content[2]) << "the old button gets its picture back";
    EXPECT_EQ(NameOf(ItemButton(3)->sprite), "x mark");

    // The second pick of the same index is what takes a bracelet off; there is no separate call
    // for it.
    manager->SetBracelet(3);
    EXPECT_EQ(GlobalVariables::currentBracelet, nullptr) << "the worn bracelet picked again comes off";
    EXPECT_FALSE(manager->BraceletWorn());
    EXPECT_EQ(manager->braceletImageHolder->sprite, nullptr);
    EXPECT_EQ(ItemButton(3)->sprite, bracelets->content[3]);
    // It still names button 3, which already has its own picture again, so the next pick only
    // writes the same picture there once more.
    EXPECT_EQ(HandSceneManager::indexOfXSprite, 3) << "the mark's index stays";
}

TEST_F(HandSceneManagerTest, ReopeningTheBraceletsPutsTheMarkBackOnlyWhileOneIsWorn) {
    Open();
    FillItemButtons(bracelets);
    manager->SetBracelet(1);
    // Stands for closing and opening the pop-up: the bracelet is still worn, but button 1 shows a
    // plain picture until the mark is asked for.
    FillItemButtons(bracelets);  // the pop-up filled again overwrites the mark
    ASSERT_TRUE(manager->BraceletWorn());
    manager->ShowBraceletRemoveMark();
    EXPECT_EQ(NameOf(ItemButton(1)->sprite), "x mark");

    // The index is static and so outlives the manager, while the worn bracelet is read from
    // GlobalVariables. Both are needed to put the mark on the right button.
    Open();  // the next visit: the bracelet comes back from the design, the index survives
    EXPECT_TRUE(manager->BraceletWorn());
    FillItemButtons(bracelets);
    manager->ShowBraceletRemoveMark();
    EXPECT_EQ(NameOf(ItemButton(1)->sprite), "x mark");
    // Checks that the new manager treats the bracelet from the last visit as worn: picking it
    // takes it off instead of putting it on.
    manager->SetBracelet(1);
    EXPECT_FALSE(manager->BraceletWorn());
    EXPECT_EQ(ItemButton(1)->sprite, bracelets->content[1]);
}

// --- Copy mode ---------------------------------------------------------------------------------------

TEST_F(HandSceneManagerTest, SwitchingCopyModeOnPlaysTheHintAtOnceAndStopsTheIdleRoutine) {
    Open();
    // Well short of the 5 s wait, so the play counted below cannot come from the idle routine.
    platform::Engine::RunSeconds(1.0);
    manager->ToggleCopyNailsMode();
    EXPECT_TRUE(manager->inCopyMode());
    EXPECT_TRUE(manager->copyNailsLayer->activeSelf());
    EXPECT_TRUE(manager->copyButtonBg->enabled());
    platform::Engine::RunFrame();
    EXPECT_EQ(hint->plays, 1) << "played at once";
    manager->ToggleCopyNailsMode();
    EXPECT_FALSE(manager->copyNailsLayer->activeSelf());
    EXPECT_FALSE(manager->copyButtonBg->enabled());
    // Back to the idle state, so that a play in the next 10 s, twice the idle wait, would be
    // counted.
    manager->tapHereAnimator->Play("Hidden");
    platform::Engine::RunSeconds(10.0);
    EXPECT_EQ(hint->plays, 1) << "switching copy mode off does not restart the idle routine";
}

TEST_F(HandSceneManagerTest, OneSourceCopiesOntoThreeNailsAndTappingItAgainDropsIt) {
    const platform::TexturePtr source = Painted();
    const NailDecorationListPtr decorations = List({Record("a", {5, 5, 0}, 0, {40, 40}), Record("b", {}, 0, {40, 40})});
    GlobalVariables::nailTextures[1] = source;
    GlobalVariables::nailDecoDataPerFinger[1] = decorations;
    // Finger 3 begins with one replica of its own. If it were kept, the nail would end with three
    // children instead of two.
    GlobalVariables::nailDecoDataPerFinger[3] = List({Record("old", {}, 0, {40, 40})});
    Open();
    manager->ToggleCopyNailsMode();
    manager->CopyNailButton(1);
    EXPECT_TRUE(manager->copySourceChosen());
    EXPECT_EQ(ArrowColour(1), HandSceneManager::kGreen);

    for (int target : {0, 3, 4}) manager->CopyNailButton(target);
    // Replicas that were destroyed leave their holder at the end of a frame, so the children can
    // be counted only after one has run.
    platform::Engine::RunFrame();
    for (int target : {0, 3, 4}) {
        EXPECT_EQ(GlobalVariables::nailTextures[target], source) << "the same texture object on nail " << target;
        EXPECT_EQ(Shown(target), source) << "nail " << target;
        EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[target], decorations) << "the same list on nail " << target;
        ASSERT_EQ(Holder(target)->childCount(), 2) << "nail " << target << ": its own replicas replaced";
        EXPECT_EQ(Holder(target)->GetChild(0)->transform().localPosition, glm::vec3(5, 5, 0));
    }
    EXPECT_EQ(ArrowColour(1), HandSceneManager::kGreen) << "the source stays chosen";
    EXPECT_EQ(GlobalVariables::nailTextures[2], nullptr) << "an untouched nail";

    // Tapping the source drops the choice and does not copy the nail onto itself.
    manager->CopyNailButton(1);
    EXPECT_FALSE(manager->copySourceChosen());
    EXPECT_EQ(ArrowColour(1), HandSceneManager::kWhite);
}

TEST_F(HandSceneManagerTest, CopyingFromABareNailOrOneWithoutDecorations) {
    struct Case {
        const char* name;
        bool sourceHasEmptyList;
    };
    // The source nail has no texture in either case. What differs is its list: null in the first
    // round, and present but empty in the second.
    for (const Case& c : {Case{"no list", false}, Case{"an empty list", true}}) {
        // Clears what the round before has copied, since GlobalVariables outlives the scene.
        GlobalVariables::ResetToLaunchState();
        GlobalVariables::nailTextures[2] = Painted();
        GlobalVariables::nailDecoDataPerFinger[2] = List({Record("x", {}, 0, {40, 40})});
        if (c.sourceHasEmptyList) GlobalVariables::nailDecoDataPerFinger[0] = List({});
        Open();
        manager->ToggleCopyNailsMode();
        manager->CopyNailButton(0);
        manager->CopyNailButton(2);
        platform::Engine::RunFrame();
        EXPECT_EQ(GlobalVariables::nailTextures[2], nullptr) << c.name << ": a bare source empties the entry";
        EXPECT_EQ(Shown(2), manager->defaultNailTexture()) << c.name;
        EXPECT_EQ(Holder(2)->childCount(), 0) << c.name << ": the target's replicas go";
        // Compares the entries themselves: null on both in the first round, one and the same empty
        // list in the second.
        EXPECT_EQ(GlobalVariables::nailDecoDataPerFinger[2], GlobalVariables::nailDecoDataPerFinger[0])
            << c.name << ": the target takes the source's entry itself";
    }
}

TEST_F(HandSceneManagerTest, SwitchingCopyModeOffWhitensTheSourceAndForgetsIt) {
    Open();
    manager->ToggleCopyNailsMode();
    manager->CopyNailButton(3);
    manager->ToggleCopyNailsMode();
    EXPECT_EQ(ArrowColour(3), HandSceneManager::kWhite);
    EXPECT_FALSE(manager->copySourceChosen());
    // Had nail 3 still been remembered as the source, the tap on nail 4 below would copy onto it
    // instead of choosing it.
    manager->ToggleCopyNailsMode();
    manager->CopyNailButton(4);  // with no source chosen this chooses one, it copies nothing
    EXPECT_EQ(manager->copySourceIndex(), 4);
    EXPECT_EQ(ArrowColour(4), HandSceneManager::kGreen);
    EXPECT_EQ(ArrowColour(3), HandSceneManager::kWhite);
}

TEST_F(HandSceneManagerTest, IndexesOutsideTheListsAreLoggedAndSkipped) {
    Open();
    GlobalVariables::currentSelectionGroup = bracelets;
    // Outside the four bracelets and also outside the six buttons.
    manager->SetBracelet(9);
    manager->SelectRing(-1);
    // One past the last finger, whose index is 4.
    manager->CopyNailButton(5);
    // Finger 2 has no list in the launch state, so even record 0 is out of range, and the missing
    // list has to be noticed before it is read.
    manager->InstantiateDeco(2, 0);
    EXPECT_FALSE(manager->BraceletWorn());
    EXPECT_EQ(GlobalVariables::selectedRing, nullptr);
    EXPECT_FALSE(manager->copySourceChosen());
    EXPECT_TRUE(platform::Log::ContainsSubstring("which the open group does not have"));
}

}  // namespace
}  // namespace lacquerly::handtest
