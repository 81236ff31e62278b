#include "scenes/SceneList.h"

#include "platform/SceneManager.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterAll() {
    engine::SceneManager::Register("Startup", BuildStartupScene);
}

}  // namespace scenes
