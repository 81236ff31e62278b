#include "nail_editor/BrushSound.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "shell/SoundManager.h"

namespace lacquerly {

void BrushSound::Awake() {
    if (!paintEngine) paintEngine = gameObject().GetComponent<Tintwork>();
}

void BrushSound::LateUpdate() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !paintEngine) return;
    if (paintEngine->strokePaintedThisFrame()) {
        sincePainted_ = 0.0f;
        sound->Play_Brush();
        return;
    }
    sincePainted_ += platform::Time::deltaTime();
    if (sincePainted_ > holdSeconds) sound->Stop_Brush();
}

// Leaving the scene mid-stroke must not leave the loop playing in the next one.
void BrushSound::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_Brush();
}

}  // namespace lacquerly
