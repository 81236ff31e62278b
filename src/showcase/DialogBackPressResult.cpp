/*
 * Forwards a dialog button's two calls to the manager, which it looks up by object name at each
 * call, so no reference is kept between taps.
 */
#include "showcase/DialogBackPressResult.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "showcase/DialogSavePictureManager.h"

namespace lacquerly {

// Null, with a warning logged, when the object or its component is missing; both callers then do
// nothing.
DialogSavePictureManager* DialogBackPressResult::Manager() {
    platform::GameObject* object = platform::GameObject::Find(DialogSavePictureManager::kObjectName);
    DialogSavePictureManager* manager = object ? object->GetComponent<DialogSavePictureManager>() : nullptr;
    if (!manager) platform::Log::Warning("DialogBackPressResult: no \"DialogSavePictureManager\" in this scene");
    return manager;
}

void DialogBackPressResult::SetResult(bool result) {
    if (DialogSavePictureManager* manager = Manager()) manager->SetDialogResult(result);
}

void DialogBackPressResult::SetState(bool state) {
    if (DialogSavePictureManager* manager = Manager()) manager->SetDialogState(state);
}

}  // namespace lacquerly
