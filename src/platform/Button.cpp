#include "platform/Button.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

// ---------------------------------------------------------------- ClickEvent

void ClickEvent::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back({std::move(listener), {}, {}});
}

void ClickEvent::AddListener(Component& target, std::string method) {
    listeners_.push_back({nullptr, Ref<Component>(&target), std::move(method)});
}

void ClickEvent::RemoveAllListeners() { listeners_.clear(); }

void ClickEvent::Invoke() const {
    const std::vector<Listener> listeners = listeners_;  // a listener may change the list
    for (const Listener& l : listeners) {
        if (l.call) {
            l.call();
        } else if (!l.target) {
            Log::Warning("Button: the component of the click listener \"" + l.method + "\" no longer exists");
        } else if (!l.target->CallMethod(l.method)) {
            Log::Warning("Button: " + l.target->gameObject().name + " has no method \"" + l.method + "\"");
        }
    }
}

void ClickEvent::Remap(const CloneMap& map) {
    for (Listener& l : listeners_) map.Remap(l.target);
}

// ---------------------------------------------------------------- Button

bool Button::InvokeClick() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<UiGraphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    if (tinted_) tinted_->tint = glm::vec4(1.0f);
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.Remap(map);
    tinted_.reset();
    pressed_ = false;
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = interactable;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { InvokeClick(); }

glm::vec4 Button::StateTint() const {
    const glm::vec4 state = !interactable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    return state * colors.colorMultiplier;
}

void Button::ApplyTint() {
    if (tinted_ != targetGraphic) {
        if (tinted_) tinted_->tint = glm::vec4(1.0f);  // a former target goes back to its own colour
        tinted_ = targetGraphic;
    }
    if (!tinted_) return;
    tinted_->tint = transition == ButtonTransition::ColorTint ? StateTint() : glm::vec4(1.0f);
}

}  // namespace engine
