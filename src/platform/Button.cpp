/*
 * Turns pointer events and clicks from code into listener calls, and writes the pressed look to a
 * graphic's tint and the object's draw scale. The pointer handlers set the press state;
 * LateUpdate() then refreshes the tint, advances the scale motion and times the hold. A tap and
 * InvokeClick() end in the same guarded call.
 */
#include "platform/Button.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

// ---------------------------------------------------------------- ClickEvent

void ClickEvent::AddListener(std::function<void()> listener) {
    // An empty function is dropped here because Invoke() takes an entry without a function for a
    // method listener.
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
    motionSeconds_ = 1e9f;
    transform().drawScale = 1.0f;
}

void Button::LateUpdate() {
    ApplyTint();
    motionSeconds_ += Time::unscaledDeltaTime();
    ApplyScale();
    if (!pressed_) return;
    heldSeconds_ += Time::unscaledDeltaTime();
    // longPressed_ stays set for the rest of the press, so the listeners run once however long the
    // hold lasts.
    if (longPressSeconds > 0.0f && !longPressed_ && heldSeconds_ >= longPressSeconds) {
        longPressed_ = true;
        onLongPress.Invoke();
    }
}

void Button::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.Remap(map);
    onLongPress.Remap(map);
    // Forgotten without resetting its tint: a copied reference may still name the template's
    // graphic, and ApplyTint() would turn that one white.
    tinted_.reset();
    pressed_ = false;
    motionSeconds_ = 1e9f;
    transform().drawScale = 1.0f;
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = interactable;
    longPressed_ = false;
    heldSeconds_ = 0.0f;
    ApplyTint();
    if (pressed_) StartScaleMotion();
}

void Button::OnPointerUp(PointerEventData&) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyTint();
    if (wasPressed) StartScaleMotion();
}

void Button::StartScaleMotion() {
    motionFrom_ = drawnScale();
    motionSeconds_ = 0.0f;
    ApplyScale();
}

// Pressed: eased from where the button was toward the squash. Released: a spring back to 1
// that overshoots a little once and settles, exactly 1 when its time is up.
float Button::drawnScale() const {
    if (transition != ButtonTransition::Scale) return 1.0f;
    const float t = motionSeconds_;
    if (pressed_) {
        // Returning here first also keeps a squashSeconds of 0 out of the division below.
        if (t >= press.squashSeconds) return press.pressedScale;
        const float k = t / press.squashSeconds;
        const float eased = 1.0f - (1.0f - k) * (1.0f - k);
        return motionFrom_ + (press.pressedScale - motionFrom_) * eased;
    }
    if (t >= press.bounceSeconds) return 1.0f;
    constexpr float kPi = 3.14159265f;
    const float k = t / press.bounceSeconds;
    // The cosine gives the swing, the exponential damps it, and the cubic term brings it to 0 at k
    // = 1. With motionFrom_ 0.9 and 0.35 seconds, the scale crosses 1 at k = 0.2 (0.07 s) and is
    // about 1.04 at k = 0.4.
    const float spring = std::exp(-2.0f * k) * std::cos(2.5f * kPi * k) * (1.0f - k * k * k);
    return 1.0f - (1.0f - motionFrom_) * spring;
}

void Button::ApplyScale() { transform().drawScale = drawnScale(); }

void Button::OnPointerClick(PointerEventData&) {
    // OnPointerUp() leaves longPressed_ set so that the click after it can be swallowed here; if
    // no click comes, the next press clears the flag.
    if (longPressed_) {
        longPressed_ = false;
        return;
    }
    InvokeClick();
}

glm::vec4 Button::StateTint() const {
    const bool pressedTint = pressed_ && transition == ButtonTransition::ColorTint;
    const glm::vec4 state = !interactable ? colors.disabledColor
                            : pressedTint ? colors.pressedColor
                                          : colors.normalColor;
    // The multiplier scales alpha too: the default disabled colour with a multiplier of 2 gets
    // alpha 1, not 0.5.
    return state * colors.colorMultiplier;
}

void Button::ApplyTint() {
    if (tinted_ != targetGraphic) {
        if (tinted_) tinted_->tint = glm::vec4(1.0f);  // a former target goes back to its own colour
        tinted_ = targetGraphic;
    }
    if (!tinted_) return;
    tinted_->tint = transition == ButtonTransition::None ? glm::vec4(1.0f) : StateTint();
}

}  // namespace platform
