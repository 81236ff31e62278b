// The snapping list: its set-up (sizes, snap positions, starting scales), the windows a
// position snaps by, the wait for a fling to slow down, the scales between elements, the
// previous/next buttons and their lock-out, and the vertical variant.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "scenes/ShellLayout.h"
#include "shell/ScrollRectSnapController.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// The default list has a pitch of 220, a cell of 200 and a gap of 20, from which the snap
// positions and windows in the tests below follow. F is the scale of the focused element and U
// that of the others.
struct ListShape {
    int elements = 5;
    glm::vec2 cell{200, 300};
    float spacing = 20;
    bool horizontal = true;
    float F = 1.2f, U = 0.8f;
};

// BuildList is registered as a plain function and takes no shape of its own, so it reads this one.
// Position and PlaceAt also pick their axis from it, so it has to keep describing the list that is
// open.
ListShape shape;  // the list the next scene builds

void BuildList(platform::Scene&) {
    GameObject* view = scenes::Rect("View", nullptr, {700, 700});
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    GameObject* content = scenes::Rect("Content", view, {10, 10});
    scroll->content = content;
    auto* grid = content->AddComponent<platform::GridLayoutGroup>();
    // The grid, the content and the pictures get sizes that match no expected value, so what the
    // tests read back must come from the controller's set-up.
    grid->cellSize = {0, 0};
    grid->spacing = {0, 0};
    for (int i = 0; i < shape.elements; ++i) scenes::Picture("Element" + std::to_string(i), content, "", {50, 50});
    // Both buttons stand outside the view, at the top of the scene, where Usable and Dimmed find
    // them by their bare names.
    platform::Button* back = scenes::ArtButton("Back", nullptr, "", {50, 50}, {-400, -800});
    platform::Button* next = scenes::ArtButton("Next", nullptr, "", {50, 50}, {400, -800});
    // Added once the elements exist. Its settings are written after AddComponent returns, so the
    // set-up that works out sizes and snaps has to run later than that.
    auto* snap = content->AddComponent<ScrollRectSnapController>();
    snap->cellSizeX = shape.cell.x;
    snap->cellSizeY = shape.cell.y;
    snap->spacing = shape.spacing;
    snap->lerpingSpeed = 0.2f;
    snap->focusedElementScale = shape.F;
    snap->unfocusedElementsScale = shape.U;
    snap->horizontalList = shape.horizontal;
    snap->backwardButton = &back->gameObject();
    snap->forwardButton = &next->gameObject();
}

class SnapListTest : public EngineTest {
protected:
    // The shape must be stored before LoadNow, which runs BuildList.
    void Open(const ListShape& list) {
        shape = list;
        platform::SceneManager::Register("List", BuildList);
        platform::SceneManager::LoadNow("List");
    }
    // Looked up on each call, so it belongs to the list now loaded; a reference kept from an
    // earlier Open would not.
    static ScrollRectSnapController& Snap() {
        return *GameObject::Find("View/Content")->GetComponent<ScrollRectSnapController>();
    }
    static platform::ScrollRect& Scroll() { return *GameObject::Find("View")->GetComponent<platform::ScrollRect>(); }
    static platform::Transform& Content() { return GameObject::Find("View/Content")->transform(); }
    static float Position() { return Content().localPosition[shape.horizontal ? 0 : 1]; }
    // Moves the content directly, without touching the scroll's velocity or the chosen element.
    // Tests that need it to stay put hold the pointer or call StopMovement as well.
    static void PlaceAt(float p) { Content().localPosition[shape.horizontal ? 0 : 1] = p; }
    static float ScaleOf(int element) {
        return GameObject::Find("View/Content")->GetChild(element)->transform().localScale.x;
    }
    // Usable and Dimmed are not opposites: a button that is disabled but still opaque, or enabled
    // but faded, fails both.
    static bool Usable(const char* button) {
        auto* b = GameObject::Find(button)->GetComponent<platform::Button>();
        return b->interactable && b->gameObject().GetComponent<platform::Image>()->color.a == 1.0f;
    }
    static bool Dimmed(const char* button) {
        auto* b = GameObject::Find(button)->GetComponent<platform::Button>();
        return !b->interactable &&
               b->gameObject().GetComponent<platform::Image>()->color.a == ScrollRectSnapController::kDimmedAlpha;
    }
    // Keeps the pointer down, away from the list, for the coming frames.
    void HoldPointer(int frames) {
        // Each entry of the queue serves one frame. The empty ones send nothing, so the pointer
        // stays down. The caller still has to run the frames.
        input.push_back([] { platform::Input::PointerDown({540, 100}); });
        for (int i = 1; i < frames; ++i) input.push_back({});
    }
    // Unlike HoldPointer this runs its own frame, so earlier entries must be used up by then, or
    // that frame would take one of them instead of the release.
    void ReleasePointer() {
        input.push_back([] { platform::Input::PointerUp({540, 100}); });
        Frames(1);
    }
    // Runs until the list has come to rest; false if it never does.
    bool Settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            // The earliest success is the fourth frame. A snap may take a frame or two to begin,
            // and until then a list at rest between elements would look settled.
            if (!Snap().lerping && Scroll().velocity == glm::vec2(0.0f) && i > 2) return true;
        }
        return false;
    }
};

// Read straight after loading, before a frame has run. The width is 5 x 200 + 4 x 20 = 1080, the
// outermost snap is two pitches of 220 from the middle, 440, and the half pitch is 110.
TEST_F(SnapListTest, AHorizontalListOfFiveIsLaidOutForOneElementAtATime) {
    Open({});
    ScrollRectSnapController& snap = Snap();
    EXPECT_EQ(Content().size(), glm::vec2(1080, 300));
    EXPECT_EQ(snap.snapPositions, (std::vector<float>{440, 220, 0, -220, -440}));
    EXPECT_FLOAT_EQ(snap.currentCharCheckTemp, 110);
    EXPECT_EQ(GameObject::Find("View")->transform().size(), glm::vec2(200, 300)) << "the view shows one cell";
    EXPECT_FLOAT_EQ(Content().anchoredPosition().x, 1040) << "width - 2 x spacing";
    EXPECT_TRUE(Scroll().horizontal);
    EXPECT_FALSE(Scroll().vertical);
    auto* grid = GameObject::Find("View/Content")->GetComponent<platform::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, glm::vec2(200, 300));
    EXPECT_EQ(grid->spacing, glm::vec2(20, 0));
    EXPECT_EQ(grid->startAxis, platform::GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->constraint, platform::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount, 1);
    // Element 0 is the one in focus at the start.
    EXPECT_FLOAT_EQ(ScaleOf(0), shape.F);
    for (int e = 1; e < 5; ++e) EXPECT_FLOAT_EQ(ScaleOf(e), shape.U) << "element " << e;
    ASSERT_EQ(snap.listOfCharacters.size(), 5u);
}

// A window reaches from half a pitch above its snap to just short of 111 below it, so neighbours
// overlap a little and the lower index wins. 329.5 lies within 440 - 111 and also under 220 + 110
// = 330, and goes to element 0; 329 is out of the first window and goes to 1. Beyond the ends, at
// 551 or -551.5, no window applies.
TEST_F(SnapListTest, APositionSnapsByTheFirstWindowThatHoldsIt) {
    Open({});
    struct Case {
        float p;
        int element;  // -1: no window holds it, the element stays
    } cases[] = {{440, 0}, {550, 0}, {551, -1}, {330, 0},     {329.5f, 0}, {329, 1},  {110, 1},     {109.5f, 1},
                 {109, 2}, {0, 2},   {-111, 3}, {-110.5f, 2}, {-440, 4},   {-550, 4}, {-551.5f, -1}};
    for (const Case& c : cases) {
        // Planted before each case, so that a position no window holds can be seen to leave the
        // choice alone.
        Snap().currentCharacter = 3;
        PlaceAt(c.p);
        // Called directly with no frame in between, so neither the scroll nor a snap can shift the
        // position being tested.
        Snap().SetCurrentCharacter();
        EXPECT_EQ(Snap().currentCharacter, c.element < 0 ? 3 : c.element) << "p = " << c.p;
    }
}

TEST_F(SnapListTest, LetGoBetweenElementsTheListSnapsOntoTheWindowsElement) {
    Open({});
    for (float start : {300.0f, 109.5f, -20.0f, -400.0f}) {
        // While the pointer is down the list does not snap, which gives time to place it.
        // StopMovement then takes away any speed, so the snap after the release depends on the
        // position alone.
        HoldPointer(3);
        Frames(3);
        PlaceAt(start);
        Scroll().StopMovement();
        // Windows of half a pitch (110) around 440, 220, 0, -220, -440, lower index first.
        const int expected = (start > 329) ? 0 : (start > 109) ? 1 : (start > -111) ? 2 : (start > -331) ? 3 : 4;
        ReleasePointer();
        ASSERT_TRUE(Settle()) << "from " << start;
        EXPECT_EQ(Snap().currentCharacter, expected) << "from " << start;
        EXPECT_EQ(Position(), Snap().snapPositions[expected]) << "from " << start << ": exactly on the snap";
        Frames(1);  // the centred element's scale follows the position a frame later
        EXPECT_FLOAT_EQ(ScaleOf(expected), shape.F) << "from " << start;
        for (int e = 0; e < 5; ++e)
            if (e != expected) {
                EXPECT_FLOAT_EQ(ScaleOf(e), shape.U) << "from " << start << ", element " << e;
            }
    }
}

TEST_F(SnapListTest, AFlingIsNotSnappedUntilItHasSlowedBelow100) {
    Open({});
    // Lets the opening snap finish, so that the lerping seen in the loop below is the one that
    // follows the fling.
    Settle();
    PlaceAt(0);
    // A negative speed carries the content to lower positions, which are higher elements: from 0,
    // element 2, towards -220 and -440.
    Scroll().velocity = {-900, 0};
    bool snappedFast = false, snapped = false;
    for (int i = 0; i < 600 && !snapped; ++i) {
        // Taken before the frame, since the frame that starts the snap may also change the speed.
        const float speedBefore = std::abs(Scroll().velocity.x);
        Frames(1);
        if (Snap().lerping) {
            snapped = true;
            snappedFast = speedBefore >= ScrollRectSnapController::kSnapBelowSpeed;
        }
    }
    ASSERT_TRUE(snapped);
    EXPECT_FALSE(snappedFast) << "the snap began while the list still moved at 100 or faster";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), Snap().snapPositions[Snap().currentCharacter]);
    EXPECT_GT(Snap().currentCharacter, 2) << "the fling carried the list on before it snapped";
}

TEST_F(SnapListTest, NeighboursShrinkLinearlyWithTheirDistanceFromTheView) {
    Open({});
    // The pointer has to stay down through all the cases, or the list would snap away from where
    // it was placed. Two frames here and one for each of the six cases make 8 of the 10; more
    // cases need a longer hold.
    HoldPointer(10);
    Frames(2);
    // The scale falls from 1.2 to 0.8 over one pitch of 220. At 385 element 0 is 55 away, a
    // quarter of a pitch, giving 1.2 - 0.1 = 1.1; element 1, with its snap at 220, is 165 away,
    // giving 1.2 - 0.3 = 0.9.
    struct Case {
        float p;
        int element;
        float scale;
    } cases[] = {{440, 0, 1.2f}, {440, 1, 0.8f}, {330, 0, 1.0f}, {330, 1, 1.0f}, {385, 0, 1.1f}, {385, 1, 0.9f}};
    for (const Case& c : cases) {
        PlaceAt(c.p);
        Scroll().StopMovement();
        Frames(1);
        EXPECT_NEAR(ScaleOf(c.element), c.scale, 1e-4f) << "p " << c.p << ", element " << c.element;
    }
}

TEST_F(SnapListTest, ThePreviousAndNextButtonsMoveOneElementAndLockFor0_4Seconds) {
    Open({});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Snap().currentCharacter, 0);
    EXPECT_TRUE(Dimmed("Back")) << "at the first element";
    EXPECT_TRUE(Usable("Next"));

    Snap().ForwardButtonPressed();
    // The choice changes within the call; the content only moves there over the following frames.
    EXPECT_EQ(Snap().currentCharacter, 1);
    // These frames must add up to less than the 0.4 s of the lock.
    Frames(6);
    Snap().ForwardButtonPressed();
    EXPECT_EQ(Snap().currentCharacter, 1) << "a second press within 0.4 s is ignored";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), 220);
    EXPECT_TRUE(Usable("Back"));
    EXPECT_TRUE(Usable("Next"));

    for (int step = 0; step < 3; ++step) {
        // Just over the lock, so that each of the three presses counts and the list goes from
        // element 1 to 4.
        Seconds(0.45);
        Snap().ForwardButtonPressed();
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Snap().currentCharacter, 4);
    EXPECT_TRUE(Dimmed("Next")) << "at the last element";
    Seconds(0.45);
    // At the end a press neither wraps round nor starts the lock: the backward press straight
    // after it is accepted.
    Snap().ForwardButtonPressed();
    EXPECT_EQ(Snap().currentCharacter, 4);
    Snap().BackwardButtonPressed();
    EXPECT_EQ(Snap().currentCharacter, 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Position(), -220);
}

TEST_F(SnapListTest, PointerPressesAreIgnoredWhileAButtonPressIsLockedOut) {
    Open({});
    ASSERT_TRUE(Settle());
    Snap().ForwardButtonPressed();
    HoldPointer(5);
    Frames(5);
    EXPECT_FALSE(Snap().holdingRect) << "held within 0.4 s of the button";
    EXPECT_TRUE(Snap().lerping) << "the button's move goes on";
    // No release has been queued, so the pointer is still down while the lock runs out. The new
    // press that follows is the one that must be taken as holding the list.
    Seconds(0.4);
    HoldPointer(2);
    Frames(2);
    EXPECT_TRUE(Snap().holdingRect);
}

// The pitch is 150 + 10 = 160, so four elements give a height of 630 and snaps at 240, 80, -80 and
// -240. Element e uses snap index 3 - e, which puts element 0 at the lowest snap. The window of 80
// ends just above -1, so -1 falls to snap index 2, element 1.
TEST_F(SnapListTest, AVerticalListRunsTopDownWithItsSnapIndexesReversed) {
    Open({.elements = 4, .cell = {100, 150}, .spacing = 10, .horizontal = false});
    ScrollRectSnapController& snap = Snap();
    EXPECT_EQ(Content().size(), glm::vec2(100, 630));
    EXPECT_EQ(snap.snapPositions, (std::vector<float>{240, 80, -80, -240}));
    EXPECT_FLOAT_EQ(Content().anchoredPosition().y, 610);
    EXPECT_FALSE(Scroll().horizontal);
    EXPECT_TRUE(Scroll().vertical);
    auto* grid = GameObject::Find("View/Content")->GetComponent<platform::GridLayoutGroup>();
    EXPECT_EQ(grid->spacing, glm::vec2(0, 10));
    EXPECT_EQ(grid->startAxis, platform::GridLayoutGroup::Axis::Horizontal);
    EXPECT_EQ(grid->constraint, platform::GridLayoutGroup::Constraint::FixedColumnCount);

    struct Case {
        float p;
        int element;
    } cases[] = {{240, 3}, {80, 2}, {-80, 1}, {-240, 0}, {-1, 1}};
    for (const Case& c : cases) {
        PlaceAt(c.p);
        snap.SetCurrentCharacter();
        EXPECT_EQ(snap.currentCharacter, c.element) << "p " << c.p;
    }
    ASSERT_TRUE(Settle());  // springs into the view and snaps
    PlaceAt(-240);
    // Starts the snap by hand from the placed position, with no pointer or fling involved.
    snap.SetLerpPositionToClosestSnapPoint();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(snap.currentCharacter, 0);
    EXPECT_TRUE(Dimmed("Back")) << "element 0 is at the lowest snap";
    snap.ForwardButtonPressed();
    // Checked before any frame runs: this is the target of the move, 4 - 1 - 1 = 2 in the snap
    // list, not the position reached.
    EXPECT_EQ(snap.newLerpPosition.y, -80) << "element 1 is at snap index 2";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(snap.currentCharacter, 1);
}

TEST_F(SnapListTest, TheHandChoiceOfTheMainMenuScrollsAndSnaps) {
    platform::SettingsStore::SetInt("privacy", 1);
    scenes::RegisterAll();
    platform::SceneManager::LoadNow("MainScene");
    Frames(1);
    MenuManager* menus = MenuManager::OfScene();
    // Takes the hand choice to be the first entry of the menu's disabled objects, so the order of
    // that list matters here.
    GameObject* popUp = menus->disabledObjects.front().get();
    menus->ShowPopUpMenu(popUp);
    GameObject* content = popUp->FindChild("AnimationHolder/Body/HandsView/Hands");
    auto& snap = *content->GetComponent<ScrollRectSnapController>();
    Seconds(1.5);
    EXPECT_EQ(snap.currentCharacter, 0);
    EXPECT_EQ(content->transform().localPosition.x, snap.snapPositions[0]);

    // The view is the panel's whole inner width, each hand a page of it.
    EXPECT_EQ(content->parent()->transform().size(), glm::vec2(964, 720)) << "the whole panel's width";
    // A slow drag to the left by most of a page, from the middle of the list: let go at rest,
    // it snaps by where it is.
    const glm::vec2 from{540 + 300, 960 - 70}, to{540 - 300, 960 - 70};
    input.push_back([=] { platform::Input::PointerDown(from); });
    for (int i = 1; i <= 40; ++i)
        input.push_back([=] { platform::Input::PointerMove(from + (to - from) * (i / 40.0f)); });
    // Twenty frames held still, so that the release carries no speed and the snap goes by
    // position. The drag of 600 is more than half of the 964 page, enough for the next hand.
    for (int i = 0; i < 20; ++i) input.push_back({});
    input.push_back([=] { platform::Input::PointerUp(to); });
    // One press, 40 moves, 20 still frames and one release.
    Frames(62);
    Seconds(1.5);
    EXPECT_EQ(snap.currentCharacter, 1);
    EXPECT_EQ(content->transform().localPosition.x, snap.snapPositions[1]);

    // A quick flick of a fifth of a page, either way: on to the neighbour, and at rest on it
    // within half a second of the release.
    for (const auto& [way, element] : {std::pair{-1.0f, 2}, std::pair{1.0f, 1}}) {
        // 200 is only about a fifth of the 964 page, so position alone would bring the list back.
        // Reaching the neighbour shows that the speed of the flick counts. The second flick starts
        // from hand 2, where the first one ended.
        const glm::vec2 start{540, 960 - 70}, end{540 + way * 200, 960 - 70};
        input.push_back([=] { platform::Input::PointerDown(start); });
        for (int i = 1; i <= 6; ++i)
            input.push_back([=] { platform::Input::PointerMove(start + (end - start) * (i / 6.0f)); });
        input.push_back([=] { platform::Input::PointerUp(end); });
        Frames(8);
        const float target = snap.snapPositions[static_cast<std::size_t>(element)];
        int framesToRest = 0;
        // Waits for the exact snap value, as the snap ends on it and not merely near it. The cap
        // keeps a list that never arrives from hanging the test.
        while (content->transform().localPosition.x != target && framesToRest < 600) {
            Frames(1);
            ++framesToRest;
        }
        EXPECT_EQ(snap.currentCharacter, element) << "flicked " << (way < 0 ? "left" : "right");
        EXPECT_LE(framesToRest * platform::Time::unscaledDeltaTime(), 0.5f) << "settled within 0.5 s of the release";
    }

    // Cleared first, so that the 1 below must come from the click. The last flick left hand 1 in
    // view.
    GlobalVariables::currentSkin = 0;
    popUp->FindChild("AnimationHolder/Body/ButtonChoose")->GetComponent<platform::Button>()->InvokeClick();
    EXPECT_EQ(GlobalVariables::currentSkin, 1) << "Choose takes the hand in view";
    EXPECT_EQ(GlobalVariables::sceneToLoad, "GameplayHand");
}

}  // namespace
}  // namespace lacquerly
