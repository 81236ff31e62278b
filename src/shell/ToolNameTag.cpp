/*
 * Shows a tool's name tag for a limited time, either on the first visit or after a long press on
 * the button. Both go through Show, which sets the time left, and Update counts it down and hides
 * the tag.
 */
#include "shell/ToolNameTag.h"

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace lacquerly {

void ToolNameTag::Start() {
    if (tag) tag->SetActive(false);
    if (auto* button = gameObject().GetComponent<platform::Button>()) {
        button->longPressSeconds = kLongPressSeconds;
        // The listener holds a Ref rather than a bare pointer, so a press after this component is
        // gone does nothing.
        button->onLongPress.AddListener([self = platform::Ref<ToolNameTag>(this)] {
            if (!self) return;
            self->heldShowing_ = true;
            self->Show(self->lingerSeconds);
        });
    }
    // A missing entry reads as 0 and counts as unseen; an empty seenKey turns the first showing
    // off.
    if (!seenKey.empty() && platform::SettingsStore::GetInt(seenKey, 0) == 0) {
        firstShowing_ = true;
        Show(showSeconds);
    }
}

bool ToolNameTag::showing() const { return tag && tag->activeSelf(); }

void ToolNameTag::Show(float seconds) {
    if (!tag) return;
    tag->SetActive(true);
    // Replaces the time left rather than adding to it. A long press during the first showing
    // leaves firstShowing_ set, so hiding still records the visit.
    left_ = seconds;
}

void ToolNameTag::Update() {
    if (!showing()) return;
    if (heldShowing_) {
        const auto* button = gameObject().GetComponent<platform::Button>();
        if (button && button->isPressed()) return;  // the linger counts from the release
        heldShowing_ = false;
    }
    left_ -= platform::Time::deltaTime();
    if (left_ <= 0.0f) Hide();
}

void ToolNameTag::Hide() {
    if (tag) tag->SetActive(false);
    // Seen once, whole: the next visit shows the tools without their names.
    if (firstShowing_ && !seenKey.empty()) platform::SettingsStore::SetInt(seenKey, 1);
    firstShowing_ = false;
}

}  // namespace lacquerly
