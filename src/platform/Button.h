#pragma once
// A button: runs its click listeners when tapped, or when code clicks it.
//
// Rules:
// - A tap is a press and a release over the button with no drag in between (EventSystem.h).
// - InvokeClick() runs exactly what a tap runs: the listeners, in the order added, and only
//   when the button is active, enabled and `interactable`. The back key and the script
//   runner click buttons this way.
// - Pressed look, by `transition`:
//   Scale (the default): the button keeps its colours; from press to release its object is
//   drawn squashed to `press.pressedScale` (reached in `press.squashSeconds`), and on release
//   it springs back with a small bounce over `press.bounceSeconds`. Only the drawing scales
//   (Transform::drawScale), never the rectangle, so a tap near the edge still lands.
//   ColorTint: the target graphic takes the pressed colour from press to release.
//   In both, a button that is not `interactable` shows its target graphic in the disabled
//   colour. The target graphic is by default the UI graphic on the button's own object; the
//   tint multiplies the graphic's own `color`, which stays the game's. Changing
//   `interactable` shows from the same frame on (the button checks after Update).
// - With `longPressSeconds` above 0, a press held that long (and not dragged away) runs
//   `onLongPress` once, and its release clicks nothing: a long press asks, a tap acts.
// - A listener bound by method name keeps a checked reference to its component: once that
//   component is destroyed the listener logs a warning and does nothing. Copies of a
//   template point such listeners, and the target graphic, at the copy's own components.
//   Plain function listeners are copied as they are.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"
#include "platform/UiGraphic.h"

namespace platform {

class CloneMap;

// The listeners of a click, in the order they were added.
class ClickEvent {
public:
    void AddListener(std::function<void()> listener);
    // Calls the method that `target` registered as `method` (Component::Method).
    void AddListener(Component& target, std::string method);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener; listeners added or removed meanwhile count from the next click.
    void Invoke() const;
    // After a template copy: method listeners aimed into the template aim into the copy.
    void Remap(const CloneMap& map);

private:
    struct Listener {
        std::function<void()> call;
        Ref<Component> target;  // method listeners
        std::string method;
    };
    std::vector<Listener> listeners_;
};

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class ButtonTransition { None, ColorTint, Scale };

struct PressScale {
    float pressedScale = 0.9f;
    float squashSeconds = 0.06f;
    float bounceSeconds = 0.35f;
};

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::Scale;
    Ref<UiGraphic> targetGraphic;
    ColorBlock colors;
    PressScale press;
    ClickEvent onClick;
    float longPressSeconds = 0.0f;  // 0: no long press
    ClickEvent onLongPress;

    // A click from code, exactly as a tap: false (and nothing runs) when the button is
    // inactive, disabled or not interactable.
    bool InvokeClick();
    void Press() { InvokeClick(); }
    bool isPressed() const { return pressed_; }
    // The scale the button is drawn at this frame (1 at rest; always 1 unless transition is Scale).
    float drawnScale() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

private:
    glm::vec4 StateTint() const;
    void ApplyTint();
    void ApplyScale();
    void StartScaleMotion();

    bool pressed_ = false;
    bool longPressed_ = false;  // this press ran onLongPress: its release is no click
    float heldSeconds_ = 0.0f;
    float motionFrom_ = 1.0f;     // the drawn scale when the press or the release came
    float motionSeconds_ = 1e9f;  // time since then
    Ref<UiGraphic> tinted_;       // the graphic that carries our tint
};

}  // namespace platform
