// Binds the UI's per-frame work to the frame loop: pointer events after Start, before Update.
#include "platform/Engine.h"
#include "platform/EventSystem.h"

namespace engine {

void InstallUiSystems(EngineSystems& systems) {
    EventSystem::Reset();
    systems.pointerEvents = [] { EventSystem::ProcessPointer(); };
}

}  // namespace engine
