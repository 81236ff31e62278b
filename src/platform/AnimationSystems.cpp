// Binds the animation step into the frame (Engine::RunFrame step 4, after routines).
#include "platform/Animator.h"
#include "platform/Engine.h"

namespace engine {

void InstallAnimationSystems(EngineSystems& systems) { systems.animation = [] { Animator::StepAll(); }; }

}  // namespace engine
