/*
 * Swings the pointer on a sine and keeps the hint's visibility equal to the engine's drawEnabled
 * each frame, until a painted stroke stores the seen flag and stops all further work.
 */
#include "nail_editor/PaintHint.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace lacquerly {

void PaintHint::Start() {
    if (platform::SettingsStore::GetInt(kSeenKey, 0) != 0) Finish();
    else if (hint) hint->SetActive(false);  // until painting is on
}

void PaintHint::LateUpdate() {
    if (done_ || !paintEngine) return;
    if (paintEngine->strokePaintedThisFrame()) {
        platform::SettingsStore::SetInt(kSeenKey, 1);
        Finish();
        return;
    }
    if (hint && hint->activeSelf() != paintEngine->drawEnabled) hint->SetActive(paintEngine->drawEnabled);
    elapsed_ += platform::Time::deltaTime();
    if (pointer) {
        // One full turn per period: 0.45 s into a 1.8 s period the sine is 1 and x is 110.
        const float phase = 6.2831853f * elapsed_ / periodSeconds;
        pointer->transform().localPosition.x = sway * std::sin(phase);
    }
}

void PaintHint::Finish() {
    done_ = true;
    if (hint) hint->SetActive(false);
}

}  // namespace lacquerly
