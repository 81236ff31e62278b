#pragma once
// The nail scene's first-time hint: a finger slides to and fro over the nail with the words
// "drag to paint" until the player's first stroke puts paint on it; from then on (this run
// and the next, by the settings key kSeenKey) it never shows again. While painting is off
// (a decoration selected) it waits hidden.
#include "nail_editor/paint/Tintwork.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class PaintHint : public platform::Component {
public:
    static constexpr const char* kSeenKey = "hintDragToPaint";

    platform::Ref<Tintwork> paintEngine;
    platform::Ref<platform::GameObject> hint;     // the finger and the words
    platform::Ref<platform::GameObject> pointer;  // the finger, slid along x
    float sway = 110.0f;                          // how far to each side, in the hint's units
    float periodSeconds = 1.8f;

    void Start() override;
    // After the paint engine's Update, so the first stroke's frame already hides the hint.
    void LateUpdate() override;

    bool done() const { return done_; }

private:
    void Finish();

    bool done_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace lacquerly
