#pragma once
// Sits on a tool button: its name, shown beside it the first time the player sees the tools
// (for `showSeconds`, remembered in the settings store under `seenKey`, one key for a
// scene's tools so that they all show together, once) and again on a long press, while the
// finger stays and a moment after.
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class ToolNameTag : public platform::Component {
public:
    static constexpr float kLongPressSeconds = 0.45f;

    platform::Ref<platform::GameObject> tag;  // the name, switched on and off
    std::string seenKey;
    float showSeconds = 3.0f;
    float lingerSeconds = 1.0f;  // after a long press is let go

    void Start() override;
    void Update() override;

    // Shows the name for `seconds` (or longer while the button is held after a long press).
    void Show(float seconds);
    bool showing() const;

private:
    void Hide();

    float left_ = 0.0f;
    bool firstShowing_ = false;
    bool heldShowing_ = false;
};

}  // namespace lacquerly
