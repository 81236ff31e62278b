#include "shell/AnimEvents.h"

#include <string>

#include "design/GlobalVariables.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace lacquerly {

void AnimEvents::RegisterMethods() { Method("LoadScene", &AnimEvents::LoadScene); }

void AnimEvents::LoadScene() {
    std::string error;
    if (platform::SceneManager::LoadScene(GlobalVariables::sceneToLoad, &error)) return;
    platform::Log::Info("Can't load scene: " + error);
    if (auto* cover = gameObject().GetComponent<platform::Animator>()) cover->Play("TransitionDeparting");
}

}  // namespace lacquerly
