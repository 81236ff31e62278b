#include "platform/Engine.h"

namespace engine {

void InstallUiSystems(EngineSystems& systems) { (void)systems; }

}  // namespace engine
