#include "platform/Engine.h"

namespace engine {

void InstallAnimationSystems(EngineSystems& systems) { (void)systems; }

}  // namespace engine
