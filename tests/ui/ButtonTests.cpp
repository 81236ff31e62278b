// Buttons: clicks from code and from taps, listeners, the tint of their graphic, copies.
#include "platform/Button.h"
#include "platform/Image.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::Button;
using platform::GameObject;
using ButtonTest = uitest::UiTest;

// A component with a method that buttons call by name.
class Counter : public platform::Component {
public:
    int hits = 0;
    // Ties the string "Hit" to the member function; a listener added by name reaches Hit through
    // this entry, and a name without one is logged when the click runs.
    void RegisterMethods() override { Method("Hit", &Counter::Hit); }
    void Hit() { ++hits; }
};

// Makes a 100-unit square button. The image sits on the button's own object, which makes it the
// default target graphic, and without a parent the button stands at the screen centre, where the
// cases tap (270, 480).
GameObject* MakeButton(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = platform::Canvas::CreateRect(name, parent, {100.0f, 100.0f});
    object->AddComponent<platform::Image>();
    object->AddComponent<Button>();
    return object;
}

// Each row puts one button in one state, then clicks it from code and by a tap; both must agree
// with `runs`, and InvokeClick must also return it.
TEST_F(ButtonTest, InvokeClickRunsTheListenersOnlyWhenATapWould) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Button*)> setUp;
        bool runs;
    };
    const Case cases[] = {
        {"an ordinary button", [](GameObject*, Button*) {}, true},
        {"not interactable", [](GameObject*, Button* b) { b->interactable = false; }, false},
        {"the component disabled", [](GameObject*, Button* b) { b->SetEnabled(false); }, false},
        {"its object inactive", [](GameObject* o, Button*) { o->SetActive(false); }, false},
        {"a parent inactive",
         [](GameObject* o, Button*) {
             // The button's own active flag stays on; only the parent is off, so the row fails if
             // the click looks at the object alone and not at its ancestors.
             GameObject* holder = GameObject::Create("Holder");
             o->SetParent(holder);
             holder->SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        GameObject* object = MakeButton(c.name);
        auto* button = object->GetComponent<Button>();
        int fromCode = 0, fromTap = 0;
        bool tapping = false;
        // One listener serves both counts: `tapping` is false during InvokeClick and true from
        // then on, so a click is counted by where it came from.
        button->onClick.AddListener([&] { ++(tapping ? fromTap : fromCode); });
        c.setUp(object, button);
        EXPECT_EQ(button->InvokeClick(), c.runs) << c.name;
        tapping = true;
        Tap({270, 480});
        EXPECT_EQ(fromCode, c.runs ? 1 : 0) << c.name << ": the click from code";
        EXPECT_EQ(fromTap, c.runs ? 1 : 0) << c.name << ": a tap must do exactly what InvokeClick does";
        // Every row's button is made at the same spot, so the old one has to go before the next
        // row taps there.
        GameObject::Destroy(object);
        platform::Engine::RunFrame();
    }
}

// The second listener adds another each time it runs. The first click therefore gives two calls
// and the second gives three, while adding one more that would show only in a third click;
// RemoveAllListeners clears them all before that.
TEST_F(ButtonTest, ListenersRunInOrderAndChangesCountFromTheNextClick) {
    auto* button = MakeButton("Button")->GetComponent<Button>();
    std::vector<std::string> calls;
    button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] {
        calls.push_back("second");
        button->onClick.AddListener([&] { calls.push_back("added during a click"); });
    });
    button->InvokeClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    button->InvokeClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added during a click"}));
    button->onClick.RemoveAllListeners();
    calls.clear();
    button->InvokeClick();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, MethodListenersCallByNameAndSurviveTheirTarget) {
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    GameObject* manager = GameObject::Create("Manager");
    auto* counter = manager->AddComponent<Counter>();
    button->onClick.AddListener(*counter, "Hit");
    // The wrong name is accepted here and reported only when the click runs; the listener before
    // it still makes its call, so `hits` is 1.
    button->onClick.AddListener(*counter, "NoSuchMethod");
    button->InvokeClick();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(platform::Log::ContainsSubstring("has no method \"NoSuchMethod\"")) << "a wrong name must be logged";

    GameObject::Destroy(manager);
    platform::Engine::RunFrame();
    // Empties the log so that the message checked below can only come from the click after the
    // target was destroyed.
    platform::Log::ClearCapture();
    EXPECT_TRUE(button->InvokeClick()) << "a click with a vanished target still runs (and skips it)";
    EXPECT_TRUE(platform::Log::ContainsSubstring("no longer exists"));
}

// The image keeps two colours apart: `color` belongs to the game and `tint` to the button, and
// drawColor multiplies them. The starting alpha of 0.3 differs from the default, so a button that
// wrote to `color` would be caught.
TEST_F(ButtonTest, WithAColourTintTheTargetGraphicIsTintedByTheState) {
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    button->transition = platform::ButtonTransition::ColorTint;
    auto* image = object->GetComponent<platform::Image>();
    image->color = {1.0f, 1.0f, 1.0f, 0.3f};  // dimmed by the game, as an inactive list button
    ASSERT_EQ(button->targetGraphic.get(), image) << "the image on the button's object is its default target";

    PointerDown({270, 480});
    EXPECT_EQ(image->tint, button->colors.pressedColor) << "pressed";
    PointerUp({270, 480});
    EXPECT_EQ(image->tint, button->colors.normalColor) << "released";

    button->interactable = false;
    // The button brings its tint up to date as frames run, so a change to `interactable` needs one
    // before the check.
    platform::Engine::RunFrame();
    EXPECT_EQ(image->tint, button->colors.disabledColor) << "not interactable";
    EXPECT_EQ(image->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.3f)) << "the game's own colour is never overwritten";
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.3f * button->colors.disabledColor.a) << "both apply when drawing";

    PointerDown({270, 480});
    EXPECT_FALSE(button->isPressed()) << "a disabled button does not look pressed";
    PointerUp({270, 480});
}

// The game's buttons: pressed, they squash (drawn smaller, their rectangle and their
// colours as they were); released, they spring back past their size once and settle.
TEST_F(ButtonTest, APressSquashesTheButtonsDrawingAndTheReleaseBouncesItBackInItsColours) {
    GameObject* object = MakeButton("Button");
    GameObject* label = platform::Canvas::CreateRect("Label", object, {60.0f, 30.0f});
    label->AddComponent<platform::Image>();
    auto* button = object->GetComponent<Button>();
    auto* image = object->GetComponent<platform::Image>();
    ASSERT_EQ(button->transition, platform::ButtonTransition::Scale) << "the game's buttons press by scale";
    const platform::Rect rect = object->transform().rect();
    platform::Engine::RunFrame();
    EXPECT_FLOAT_EQ(object->transform().drawScale, 1.0f) << "at rest";

    PointerDown({270, 480});
    // The extra 0.05 s is about three frames at 60 a second, so the squash has ended and the scale
    // rests at its pressed value.
    platform::Engine::RunSeconds(button->press.squashSeconds + 0.05);
    EXPECT_FLOAT_EQ(object->transform().drawScale, button->press.pressedScale) << "held: squashed";
    EXPECT_LT(button->press.pressedScale, 0.95f) << "a squash a player sees";
    EXPECT_EQ(image->tint, glm::vec4(1.0f)) << "pressed, the button keeps its colours (no grey)";
    EXPECT_EQ(object->transform().rect().width, rect.width) << "only the drawing shrinks, never the rectangle";
    // The parent's scale already covers the label. If the label were scaled as well, a pressed
    // scale of 0.9 would draw it at 0.9 x 0.9 = 0.81.
    EXPECT_EQ(label->transform().drawScale, 1.0f) << "children are drawn inside their button's scale";

    PointerUp({270, 480});
    // Both start outside the range the scale can take, so the first sample replaces them.
    float largest = 0.0f, smallest = 2.0f;
    // Samples the scale after each frame, since the overshoot lasts only part of the bounce and a
    // single check at the end would miss it. The added 0.05 s leaves time to settle at 1.
    for (double t = 0.0; t < button->press.bounceSeconds + 0.05; t += 1.0 / 60.0) {
        platform::Engine::RunFrame();
        largest = std::max(largest, object->transform().drawScale);
        smallest = std::min(smallest, object->transform().drawScale);
    }
    EXPECT_GT(largest, 1.02f) << "the release bounces past the button's size";
    EXPECT_LT(largest, 1.1f) << "a small bounce, not a jump";
    EXPECT_GE(smallest, button->press.pressedScale) << "and never squashes again";
    EXPECT_FLOAT_EQ(object->transform().drawScale, 1.0f) << "settled";
    EXPECT_EQ(image->tint, glm::vec4(1.0f));

    button->interactable = false;
    platform::Engine::RunFrame();
    // The disabled tint applies under the Scale transition too, not just under ColorTint.
    EXPECT_EQ(image->tint, button->colors.disabledColor) << "a button that cannot be pressed still looks so";
    PointerDown({270, 480});
    platform::Engine::RunSeconds(0.1);
    EXPECT_FLOAT_EQ(object->transform().drawScale, 1.0f) << "and does not squash";
    PointerUp({270, 480});
}

// A tap that lands near the button's edge is a tap, though the squashed drawing no longer
// reaches there: the rectangle takes the touch, not the picture.
TEST_F(ButtonTest, ATapNearTheEdgeOfASquashedButtonStillClicks) {
    GameObject* object = MakeButton("Button");
    int clicks = 0;
    object->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button is 100 units square at the centre; the point 48 units right of the centre
    // lies outside a drawing squashed to 0.9.
    const glm::vec2 nearEdge = glm::vec2(270, 480) + glm::vec2(48.0f * 0.5f, 0.0f);
    // The point is 24 pixels right of the centre. The rectangle reaches 25 pixels and a drawing at
    // 0.9 only 22.5, so the release lands between the two edges.
    PointerDown(nearEdge);
    platform::Engine::RunSeconds(0.2);
    PointerUp(nearEdge);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ChangingTheTargetGraphicGivesTheOldOneItsColourBack) {
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    auto* first = object->GetComponent<platform::Image>();
    GameObject* iconObject = platform::Canvas::CreateRect("Icon", object, {50.0f, 50.0f});
    auto* icon = iconObject->AddComponent<platform::Image>();
    // Not interactable, the button gives its graphic a tint other than white, so both the
    // hand-back and the new tint can be seen.
    button->interactable = false;
    platform::Engine::RunFrame();
    ASSERT_EQ(first->tint, button->colors.disabledColor);
    button->targetGraphic = icon;
    // One frame must do both: reset the graphic that was tinted before and tint the new one.
    platform::Engine::RunFrame();
    EXPECT_EQ(first->tint, glm::vec4(1.0f));
    EXPECT_EQ(icon->tint, button->colors.disabledColor);
}

// The template's listener and target graphic point at components on the template itself.
// Instantiate has to turn both towards the matching components of the copy; a listener left as it
// was would give 0 hits on the copy and 1 on the template.
TEST_F(ButtonTest, ACopyOfATemplateCallsItsOwnComponents) {
    GameObject* prefab = platform::SceneManager::GetActiveScene().CreatePrefab("ItemTemplate");
    // CreatePrefab is used here in place of CreateRect, so the object is marked as a rectangle by
    // hand.
    prefab->transform().isRect = true;
    auto* templateCounter = prefab->AddComponent<Counter>();
    auto* templateImage = prefab->AddComponent<platform::Image>();
    auto* templateButton = prefab->AddComponent<Button>();
    templateButton->targetGraphic = templateImage;
    templateButton->onClick.AddListener(*templateCounter, "Hit");

    GameObject* copy = GameObject::Instantiate(*prefab);
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_TRUE(copyButton->InvokeClick());
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1) << "the copy's listener must aim at the copy's counter";
    EXPECT_EQ(templateCounter->hits, 0) << "the template must stay untouched";
    EXPECT_EQ(copyButton->targetGraphic.get(), copy->GetComponent<platform::Image>());
}

}  // namespace

namespace {

// A press held past longPressSeconds asks (onLongPress, once) and clicks nothing; a tap
// still clicks.
TEST_F(ButtonTest, ALongPressAsksOnceAndItsReleaseIsNoClick) {
    // The holds add up to 0.3, 0.6 and 1.1 s against a limit of 0.4 s: short of it, past it, and
    // beyond twice its length, where a timer that started over would ask again.
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    button->longPressSeconds = 0.4f;
    int clicks = 0, asks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onLongPress.AddListener([&] { ++asks; });
    PointerDown({270, 480});
    platform::Engine::RunSeconds(0.3);
    EXPECT_EQ(asks, 0) << "not yet long";
    platform::Engine::RunSeconds(0.3);
    EXPECT_EQ(asks, 1);
    platform::Engine::RunSeconds(0.5);
    EXPECT_EQ(asks, 1) << "once per press";
    PointerUp({270, 480});
    EXPECT_EQ(clicks, 0) << "a long press is no click";
    // The same button must click again, so the long press may not leave anything behind that
    // swallows the next release.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1) << "a tap after it clicks";
    EXPECT_EQ(asks, 1);
}

}  // namespace
