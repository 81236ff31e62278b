// Plugs the toolkit's per-frame systems into the frame loop. Kept apart from Engine.cpp so
// that the frame order stays readable there.
#include "platform/Engine.h"

namespace engine {

void InstallEngineSystems(EngineSystems& systems) {
    InstallUiSystems(systems);
    InstallAnimationSystems(systems);
}

}  // namespace engine
