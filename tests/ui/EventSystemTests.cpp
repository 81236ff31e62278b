// Pointer events: what is hit, who gets which event, and when a press is a click.
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::GameObject;
using uitest::EventRecorder;
using EventsTest = uitest::UiTest;

// A rectangle with an image that takes events (and, optionally, a recorder of them).
GameObject* Target(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 at = glm::vec2(0.0f)) {
    // The image is what makes the rectangle hittable: a bare rect from CreateRect takes no pointer
    // events itself, though a handler on it can still receive events from a child. The anchored
    // position is in reference units, two to a surface pixel, so at = (400, 0) puts the centre at
    // pixel (470, 480).
    GameObject* object = platform::Canvas::CreateRect(name, parent, size, at);
    object->AddComponent<platform::Image>();
    return object;
}

// A counter of clicks on a button.
struct Clicks {
    int count = 0;
    void Wire(platform::Button* button) {
        // The listener keeps a pointer to this Clicks, so the counter must not be copied or moved
        // after Wire, and must outlive the last event that can click the button.
        button->onClick.AddListener([this] { ++count; });
    }
};

// ---------------------------------------------------------------- hit-testing in the element's frame

// The button is 200 x 50 and turned 45 degrees inside a parent turned 90 degrees and scaled 2,
// so its rectangle lies turned by 135 degrees and doubled; its screen footprint is a long
// diagonal strip that an axis-aligned test would get wrong.
struct TapCase {
    // Printed when the expectation fails; the generated test name uses the case index instead.
    const char* name;
    // Measured from the button's centre, in units before any scale, so the edges lie at x = ±100
    // and y = ±25.
    glm::vec2 local;  // in the button's own frame
    bool clicks;
};

// Each TapCase gets a fresh fixture, so the parent and button of one case cannot lie under the tap
// of another.
class TurnedButtonTest : public uitest::UiTest, public ::testing::WithParamInterface<TapCase> {};

// The tap point is computed from the case's local point by hand, so an error in the engine's own
// transforms cannot cancel itself out. The engine has to map the pixel back into the button's
// frame and compare it with the untransformed 200 x 50 rectangle.
TEST_P(TurnedButtonTest, ATapClicksExactlyInsideTheTurnedRectangle) {
    const TapCase& c = GetParam();
    GameObject* parent = platform::Canvas::CreateRect("Parent", nullptr, {10.0f, 10.0f});
    parent->transform().localRotation = uitest::TurnZ(90.0f);
    // Equal x and y scales keep the rectangle free of skew, which is why the two turns simply add
    // up to 135 degrees and the doubling can be applied first in the calculation below.
    parent->transform().localScale = {2.0f, 2.0f, 1.0f};
    GameObject* object = Target("Button", parent, {200.0f, 50.0f});
    object->transform().localRotation = uitest::TurnZ(45.0f);
    Clicks clicks;
    clicks.Wire(object->AddComponent<platform::Button>());

    // Where the local point is on screen, worked out without the engine's transforms:
    // scale by 2, turn by 135 degrees, half a pixel per unit around pixel (270, 480).
    const float a = glm::radians(135.0f);
    // Example: local (95, 22) doubles to (190, 44), turns to about (-165.5, 103.2), and half of
    // that added to (270, 480) gives the pixel (187.3, 531.6). Pixel y grows upward like world y,
    // so no flip is needed.
    const glm::vec2 p = c.local * 2.0f;
    const glm::vec2 world{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    Tap(glm::vec2(270.0f, 480.0f) + world * 0.5f);
    EXPECT_EQ(clicks.count, c.clicks ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Taps, TurnedButtonTest,
                         ::testing::Values(TapCase{"centre", {0, 0}, true},
                                           TapCase{"near the right end, top edge", {95, 22}, true},
                                           TapCase{"near the left end, bottom edge", {-95, -22}, true},
                                           TapCase{"just above the top edge", {60, 28}, false},
                                           TapCase{"just past the right end", {104, 0}, false},
                                           // Inside the upright footprint the rectangle would have without its turn.
                                           TapCase{"off the strip, inside its bounding box", {-60, 60}, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A zero z scale makes the full 3D matrix impossible to invert, although the element still covers
// the same pixels. Hit-testing must therefore work from the x and y part alone. A zero in x or y
// leaves no area, and such an element must be missed without upsetting the test.
TEST_F(EventsTest, OnlyTheXAndYScaleDecideWhetherAnElementCanBeHit) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        bool clicks;
    };
    const Case cases[] = {{"flattened in z, as animated scales often are", {1.0f, 1.0f, 0.0f}, true},
                          {"shrunk to nothing in x", {0.0f, 1.0f, 1.0f}, false},
                          {"shrunk to nothing in y", {1.0f, 0.0f, 1.0f}, false}};
    for (const Case& c : cases) {
        GameObject* object = Target("Button", nullptr, {100.0f, 100.0f});
        object->transform().localScale = c.scale;
        Clicks clicks;
        clicks.Wire(object->AddComponent<platform::Button>());
        Tap({270, 480});
        EXPECT_EQ(clicks.count, c.clicks ? 1 : 0) << c.name;
        // The button is removed and a frame run before the next case, because every case taps the
        // same pixel and a leftover button could take or block the tap.
        GameObject::Destroy(object);
        platform::Engine::RunFrame();
    }
}

// ---------------------------------------------------------------- the topmost element takes the event

TEST_F(EventsTest, TheTopmostTargetTakesThePress) {
    // Both objects carry a wired button and both cover the tapped pixel, so exactly one counter
    // must reach 1 in each case. In the first two pass-through cases the top button component
    // stays enabled: it is the image that decides whether the object can be hit.
    struct Case {
        const char* name;
        // Applied to the top object after both buttons are wired and before the tap.
        std::function<void(GameObject* top)> change;
        bool topClicks;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](GameObject*) {}, true},
        {"a top image that is no raycast target lets it through",
         [](GameObject* top) { top->GetComponent<platform::Image>()->raycastTarget = false; }, false},
        {"a disabled top image lets it through",
         [](GameObject* top) { top->GetComponent<platform::Image>()->SetEnabled(false); }, false},
        {"an inactive top object lets it through", [](GameObject* top) { top->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        GameObject* bottom = Target("Bottom", nullptr, {300.0f, 300.0f});
        // Created second at the same level, which puts it above Bottom without any explicit
        // ordering.
        GameObject* top = Target("Top", nullptr, {100.0f, 100.0f});
        Clicks bottomClicks, topClicks;
        bottomClicks.Wire(bottom->AddComponent<platform::Button>());
        topClicks.Wire(top->AddComponent<platform::Button>());
        c.change(top);
        Tap({270, 480});
        EXPECT_EQ(topClicks.count, c.topClicks ? 1 : 0) << c.name;
        EXPECT_EQ(bottomClicks.count, c.topClicks ? 0 : 1) << c.name;
        GameObject::Destroy(bottom);
        GameObject::Destroy(top);
        platform::Engine::RunFrame();
    }
}

TEST_F(EventsTest, AnInvisibleImageStillBlocksWhatLiesBelow) {
    GameObject* panel = Target("Panel", nullptr, {400.0f, 400.0f});
    Clicks panelClicks;
    panelClicks.Wire(panel->AddComponent<platform::Button>());
    // The blocker is a sibling of the panel, not its child. A press that hits it can only bubble
    // to its own ancestors, so it never reaches the panel's button.
    GameObject* blocker = Target("Blocker", nullptr, {100.0f, 100.0f});
    blocker->GetComponent<platform::Image>()->color = glm::vec4(0.0f);  // invisible, still a target
    Tap({270, 480});
    EXPECT_EQ(panelClicks.count, 0) << "the invisible blocker is on top of the panel";
    // The blocker spans pixels 245..295 in x and the panel 170..370, so x = 350 hits the panel
    // alone.
    Tap({270 + 80, 480});
    EXPECT_EQ(panelClicks.count, 1) << "beside the blocker the panel is hit";
}

TEST_F(EventsTest, APictureOnAButtonClicksTheButton) {
    GameObject* button = Target("Button", nullptr, {400.0f, 400.0f});
    Clicks clicks;
    clicks.Wire(button->AddComponent<platform::Button>());
    Target("Icon", button, {100.0f, 100.0f});
    // This guard makes the click count meaningful: if the ray hit the button directly, the test
    // would pass without any bubbling.
    ASSERT_EQ(platform::EventSystem::Raycast({270, 480})->name, "Icon") << "the child is above its parent";
    Tap({270, 480});
    EXPECT_EQ(clicks.count, 1) << "the icon has no handler: its button takes the click";
}

// Drawing goes depth first, A, then its child B, then the later sibling C, and the hit list is the
// reverse of that. All three cover the centre; the fourth object is centred 200 px to the right,
// so it must not appear.
TEST_F(EventsTest, RaycastAllListsHitsTopmostFirst) {
    GameObject* a = Target("A", nullptr, {300.0f, 300.0f});
    GameObject* b = Target("B", a, {200.0f, 200.0f});
    GameObject* c = Target("C", nullptr, {100.0f, 100.0f});
    Target("Elsewhere", nullptr, {50.0f, 50.0f}, {400.0f, 0.0f});
    auto hits = platform::EventSystem::RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, c);
    EXPECT_EQ(hits[1].gameObject, b);
    EXPECT_EQ(hits[2].gameObject, a);
}

TEST_F(EventsTest, ObjectsThatSurviveLoadsAreAboveTheScene) {
    GameObject* scenePanel = Target("ScenePanel", nullptr, {300.0f, 300.0f});
    GameObject* persistent = Target("Overlay", nullptr, {100.0f, 100.0f});
    GameObject::DontDestroyOnLoad(persistent);
    EXPECT_EQ(platform::EventSystem::Raycast({270, 480}), persistent);
    // The overlay ends at pixel x = 295 and the panel at 345, so x = 330 shows that the panel can
    // still be hit where the overlay does not cover it.
    EXPECT_EQ(platform::EventSystem::Raycast({270 + 60, 480}), scenePanel);
}

TEST_F(EventsTest, IsPointerOverUiFollowsTheTargets) {
    GameObject* button = Target("Button", nullptr, {100.0f, 100.0f});
    // 300 reference units are 150 pixels, which puts this image's centre at (420, 480), the
    // pointer of the second case.
    GameObject* label = platform::Canvas::CreateRect("Label", nullptr, {100.0f, 100.0f}, {300.0f, 0.0f});
    label->AddComponent<platform::Image>()->raycastTarget = false;
    struct Case {
        const char* name;
        glm::vec2 pointer;
        bool over;
    };
    const Case cases[] = {{"over the button", {270, 480}, true},
                          {"over an image that takes no events", {270 + 150, 480}, false},
                          {"over nothing", {50, 50}, false}};
    for (const Case& c : cases) {
        PointerMove(c.pointer);
        EXPECT_EQ(platform::EventSystem::IsPointerOverUI(), c.over) << c.name;
    }
    button->SetActive(false);
    // The last case left the pointer at (50, 50), where the answer is false anyway, so it has to
    // return to the button's place for the check to mean anything.
    PointerMove({270, 480});
    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI()) << "an inactive button is not under the pointer";
}

// A quick tap (down and up in one frame) on a control that hides itself when clicked: after
// the events, nothing lies under the pointer, but the press is still known to have been the
// UI's, and it stays so until the next press.
TEST_F(EventsTest, APressKnowsItBeganOnTheUiAfterItsControlHasGone) {
    GameObject* button = Target("Delete", nullptr, {100.0f, 100.0f});
    button->AddComponent<platform::Button>()->onClick.AddListener([button] { button->SetActive(false); });
    // Both inputs are fed within a single Step. Separate PointerDown and PointerUp calls would not
    // exercise a press and a release that reach the event system together.
    Step([] {
        platform::Input::PointerDown({270, 480});
        platform::Input::PointerUp({270, 480});
    });
    ASSERT_FALSE(button->activeSelf()) << "the tap clicked";
    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI());
    EXPECT_TRUE(platform::EventSystem::PressBeganOverUI());
    // A move without a press must not clear the remembered answer, even over empty space; only the
    // tap below, which begins a new press, replaces it.
    PointerMove({50, 50});
    EXPECT_TRUE(platform::EventSystem::PressBeganOverUI()) << "until the next press";
    Tap({50, 50});
    EXPECT_FALSE(platform::EventSystem::PressBeganOverUI()) << "a press over nothing";
}

// ---------------------------------------------------------------- masks

TEST_F(EventsTest, AMaskKeepsThePointerFromChildrenOutsideIt) {
    struct Case {
        const char* name;
        glm::vec2 tap;
        bool maskOn;
        bool clicks;
    };
    // The mask is 100 x 100 (x 245..295 on screen); its child button is 400 x 100.
    const Case cases[] = {{"inside the mask", {270, 480}, true, true},
                          {"inside the child, outside the mask", {270 + 60, 480}, true, false},
                          {"the same point with the mask disabled", {270 + 60, 480}, false, true}};
    for (const Case& c : cases) {
        GameObject* window = Target("Window", nullptr, {100.0f, 100.0f});
        // With the window's own image out of the hit test, a tap can reach only the child, so the
        // click count depends on the mask alone.
        window->GetComponent<platform::Image>()->raycastTarget = false;
        auto* mask = window->AddComponent<platform::Mask>();
        mask->SetEnabled(c.maskOn);
        // The child covers pixels 170..370 in x, so the tap at x = 330 is inside its rectangle but
        // 35 px beyond the mask's right edge.
        GameObject* child = Target("Wide", window, {400.0f, 100.0f});
        Clicks clicks;
        clicks.Wire(child->AddComponent<platform::Button>());
        Tap(c.tap);
        EXPECT_EQ(clicks.count, c.clicks ? 1 : 0) << c.name;
        GameObject::Destroy(window);
        platform::Engine::RunFrame();
    }
}

// ---------------------------------------------------------------- click, drag and bubbling

TEST_F(EventsTest, PressDragAndReleaseArriveInOrder) {
    GameObject* handle = Target("Handle", nullptr, {200.0f, 200.0f});
    auto* recorder = handle->AddComponent<EventRecorder>();
    // 10 reference units are 5 pixels here: the first move of 2 px starts nothing.
    PointerDown({270, 480});
    PointerMove({272, 480});
    EXPECT_EQ(recorder->joined(), "down init") << "a move under the threshold is not a drag";
    // Now 10 px, or 20 units, from the press: the drag begins and its first drag event comes in
    // the same move, so begin and drag are both recorded here.
    PointerMove({280, 480});
    PointerMove({280, 480});  // no movement this frame: no drag event
    PointerMove({290, 480});
    // The release is also a move from 290 to 300, which yields the third drag event before up and
    // end.
    PointerUp({300, 480});
    EXPECT_EQ(recorder->joined(), "down init begin drag drag drag up end") << "a drag that began is never a click";
    // Stops the test before back() is called on a list that might be empty.
    ASSERT_EQ(recorder->dragPositions.size(), 3u);
    EXPECT_EQ(recorder->dragPositions.back(), glm::vec2(300, 480)) << "the release's move arrives before the end";
}

TEST_F(EventsTest, AClickNeedsTheReleaseOverThePressedElement) {
    struct Case {
        const char* name;
        // Needs at least the two end points. Points between them become moves of their own.
        std::vector<glm::vec2> path;  // press at the first point, release at the last
        int clicks;
    };
    // The button is 100 x 100: pixels 245..295 x 455..505.
    const Case cases[] = {
        {"a tap", {{270, 480}, {270, 480}}, 1},
        {"a wobble under the drag threshold", {{270, 480}, {273, 481}, {270, 480}}, 1},
        {"moving within a button that takes no drags", {{255, 480}, {275, 480}, {290, 480}}, 1},
        {"released outside", {{270, 480}, {330, 480}}, 0},
        {"pressed outside, released on it", {{330, 480}, {270, 480}}, 0},
        {"dragged off and back on before release", {{270, 480}, {330, 480}, {270, 480}}, 1},
    };
    for (const Case& c : cases) {
        GameObject* object = Target("Button", nullptr, {100.0f, 100.0f});
        Clicks clicks;
        clicks.Wire(object->AddComponent<platform::Button>());
        PointerDown(c.path.front());
        // Visits only the points between the first and the last, so a two-point path makes no
        // separate move. The last point is left to PointerUp, which both moves there and releases.
        // Example: the wobble path has three points, so only (273, 481) is a move; it is about 3.2
        // px, or 6.3 units, from the press and stays under the 10-unit threshold.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) PointerMove(c.path[i]);
        // What counts is where the release happens, not where the pointer went in between. The 35
        // px slide is well past the drag threshold but still clicks, because nothing here handles
        // drags and so no drag can cancel the press.
        PointerUp(c.path.back());
        EXPECT_EQ(clicks.count, c.clicks) << c.name;
        GameObject::Destroy(object);
        platform::Engine::RunFrame();
    }
}

TEST_F(EventsTest, DraggingAScrollViewOverAButtonDoesNotClickIt) {
    GameObject* view = Target("View", nullptr, {400.0f, 400.0f});
    // Content is 800 units wider than the view, which gives the horizontal scroll room to move. It
    // has no image, so beside the item the view's own image is hit.
    GameObject* content = platform::Canvas::CreateRect("Content", view, {1200.0f, 400.0f});
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    GameObject* item = Target("Item", content, {100.0f, 100.0f});
    auto* button = item->AddComponent<platform::Button>();
    Clicks clicks;
    clicks.Wire(button);

    PointerDown({270, 480});
    // Confirms the press reached the button, so that the later false can only mean the press was
    // taken away.
    EXPECT_TRUE(button->isPressed());
    PointerMove({262, 480});  // 16 units: past the threshold, the scroll view takes over
    EXPECT_FALSE(button->isPressed()) << "the button lets go when the drag begins";
    // The pointer returns to the item before the release. Without the drag this would be a valid
    // click, so only the cancelled press can keep the count at 0.
    PointerUp({270, 480});
    EXPECT_EQ(clicks.count, 0) << "a scroll must not click the item it started on";
}

TEST_F(EventsTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    GameObject* grandparent = Target("Grandparent", nullptr, {300.0f, 300.0f});
    auto* far = grandparent->AddComponent<EventRecorder>();
    // The parent has no image and cannot be hit itself. It receives events only because the
    // picture below it in the tree is hit and the search for a handler climbs from there.
    GameObject* parent = platform::Canvas::CreateRect("Parent", grandparent, {200.0f, 200.0f});
    auto* near = parent->AddComponent<EventRecorder>();
    Target("Picture", parent, {100.0f, 100.0f});  // no handler of its own

    Drag({270, 480}, {290, 480}, 2);
    EXPECT_EQ(near->joined(), "down init begin drag drag up end");
    EXPECT_TRUE(far->events.empty()) << "only the nearest handler gets the events, got: " << far->joined();

    // With the nearer recorder disabled, the search goes on to the grandparent. Its list was still
    // empty, so it holds the events of this one tap only.
    near->SetEnabled(false);
    Tap({270, 480});
    EXPECT_EQ(far->joined(), "down init up click") << "a disabled handler is passed over";
}

// The handler for the press and the handler for the drag are looked up separately from the same
// hit object. The button takes down, up and click but no drags, so the drag search passes it and
// ends at the list, which therefore sees init and nothing else.
TEST_F(EventsTest, PressAndDragMayGoToDifferentAncestors) {
    GameObject* list = Target("List", nullptr, {400.0f, 400.0f});
    auto* dragOwner = list->AddComponent<EventRecorder>();
    GameObject* item = Target("Item", list, {100.0f, 100.0f});
    Clicks clicks;
    clicks.Wire(item->AddComponent<platform::Button>());

    Tap({270, 480});
    EXPECT_EQ(clicks.count, 1) << "the item's button takes the click";
    EXPECT_EQ(dragOwner->joined(), "init") << "the list only hears that a drag might follow";
}

TEST_F(EventsTest, ADestroyedPressTargetIsSkipped) {
    GameObject* object = Target("Doomed", nullptr, {100.0f, 100.0f});
    Clicks clicks;
    clicks.Wire(object->AddComponent<platform::Button>());
    PointerDown({270, 480});
    // The target goes away between press and release, and the frame below lets that take effect.
    // The release then has a remembered press whose object no longer exists and must pass over it.
    GameObject::Destroy(object);
    platform::Engine::RunFrame();
    PointerUp({270, 480});
    EXPECT_EQ(clicks.count, 0);
    // A fresh target at the same pixel shows that no state of the broken press lingers: it must
    // get one complete sequence, with no stray up or click from before.
    auto* next = Target("Next", nullptr, {100.0f, 100.0f})->AddComponent<EventRecorder>();
    Tap({270, 480});
    EXPECT_EQ(next->joined(), "down init up click") << "the events must carry on with the next press";
}

}  // namespace
