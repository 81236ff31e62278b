#include "design/DesignAutosave.h"

#include "platform/AppLifecycle.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lacquerly {

DesignAutosave* DesignAutosave::OfScene() {
    platform::GameObject* object = platform::GameObject::Find(kObjectName);
    return object ? object->GetComponent<DesignAutosave>() : nullptr;
}

DesignInProgress::LiveEdits DesignAutosave::LiveEditsOfScene() {
    DesignAutosave* autosave = OfScene();
    return autosave ? autosave->liveEdits : DesignInProgress::LiveEdits{};
}

void DesignAutosave::Save() { DesignInProgress::SaveNow(liveEdits); }

void DesignAutosave::OnEnable() {
    if (listener_) return;
    listener_ = platform::AppLifecycle::AddBackgroundListener([self = platform::Ref<DesignAutosave>(this)] {
        if (self) self->Save();
    });
}

void DesignAutosave::OnDisable() {
    platform::AppLifecycle::RemoveBackgroundListener(listener_);
    listener_ = 0;
}

// The scene ends (another loads, or the game shuts down): its ways out have written into the
// design what they keep, and a start over has just cleared it, so the design alone is saved.
void DesignAutosave::OnDestroy() {
    platform::AppLifecycle::RemoveBackgroundListener(listener_);
    listener_ = 0;
    DesignInProgress::SaveNow();
}

}  // namespace lacquerly
