// Buttons: clicks from code and from taps, listeners, the tint of their graphic, copies.
#include "platform/Button.h"
#include "platform/Image.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::GameObject;
using ButtonTest = uitest::UiTest;

// A component with a method that buttons call by name.
class Counter : public engine::Component {
public:
    int hits = 0;
    void RegisterMethods() override { Method("Hit", &Counter::Hit); }
    void Hit() { ++hits; }
};

GameObject* MakeButton(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = engine::Canvas::CreateRect(name, parent, {100.0f, 100.0f});
    object->AddComponent<engine::Image>();
    object->AddComponent<Button>();
    return object;
}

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
        button->onClick.AddListener([&] { ++(tapping ? fromTap : fromCode); });
        c.setUp(object, button);
        EXPECT_EQ(button->InvokeClick(), c.runs) << c.name;
        tapping = true;
        Tap({270, 480});
        EXPECT_EQ(fromCode, c.runs ? 1 : 0) << c.name << ": the click from code";
        EXPECT_EQ(fromTap, c.runs ? 1 : 0) << c.name << ": a tap must do exactly what InvokeClick does";
        GameObject::Destroy(object);
        engine::Engine::RunFrame();
    }
}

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
    button->onClick.AddListener(*counter, "NoSuchMethod");
    button->InvokeClick();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(engine::Log::ContainsSubstring("has no method \"NoSuchMethod\"")) << "a wrong name must be logged";

    GameObject::Destroy(manager);
    engine::Engine::RunFrame();
    engine::Log::ClearCapture();
    EXPECT_TRUE(button->InvokeClick()) << "a click with a vanished target still runs (and skips it)";
    EXPECT_TRUE(engine::Log::ContainsSubstring("no longer exists"));
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByTheState) {
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    auto* image = object->GetComponent<engine::Image>();
    image->color = {1.0f, 1.0f, 1.0f, 0.3f};  // dimmed by the game, as an inactive list button
    ASSERT_EQ(button->targetGraphic.get(), image) << "the image on the button's object is its default target";

    PointerDown({270, 480});
    EXPECT_EQ(image->tint, button->colors.pressedColor) << "pressed";
    PointerUp({270, 480});
    EXPECT_EQ(image->tint, button->colors.normalColor) << "released";

    button->interactable = false;
    engine::Engine::RunFrame();
    EXPECT_EQ(image->tint, button->colors.disabledColor) << "not interactable";
    EXPECT_EQ(image->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.3f)) << "the game's own colour is never overwritten";
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.3f * button->colors.disabledColor.a) << "both apply when drawing";

    PointerDown({270, 480});
    EXPECT_FALSE(button->isPressed()) << "a disabled button does not look pressed";
    PointerUp({270, 480});
}

TEST_F(ButtonTest, ChangingTheTargetGraphicGivesTheOldOneItsColourBack) {
    GameObject* object = MakeButton("Button");
    auto* button = object->GetComponent<Button>();
    auto* first = object->GetComponent<engine::Image>();
    GameObject* iconObject = engine::Canvas::CreateRect("Icon", object, {50.0f, 50.0f});
    auto* icon = iconObject->AddComponent<engine::Image>();
    button->interactable = false;
    engine::Engine::RunFrame();
    ASSERT_EQ(first->tint, button->colors.disabledColor);
    button->targetGraphic = icon;
    engine::Engine::RunFrame();
    EXPECT_EQ(first->tint, glm::vec4(1.0f));
    EXPECT_EQ(icon->tint, button->colors.disabledColor);
}

TEST_F(ButtonTest, ACopyOfATemplateCallsItsOwnComponents) {
    GameObject* prefab = engine::SceneManager::GetActiveScene().CreatePrefab("ItemTemplate");
    prefab->transform().isRect = true;
    auto* templateCounter = prefab->AddComponent<Counter>();
    auto* templateImage = prefab->AddComponent<engine::Image>();
    auto* templateButton = prefab->AddComponent<Button>();
    templateButton->targetGraphic = templateImage;
    templateButton->onClick.AddListener(*templateCounter, "Hit");

    GameObject* copy = GameObject::Instantiate(*prefab);
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_TRUE(copyButton->InvokeClick());
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1) << "the copy's listener must aim at the copy's counter";
    EXPECT_EQ(templateCounter->hits, 0) << "the template must stay untouched";
    EXPECT_EQ(copyButton->targetGraphic.get(), copy->GetComponent<engine::Image>());
}

}  // namespace
