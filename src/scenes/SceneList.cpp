#include "scenes/SceneList.h"

#include "platform/SceneManager.h"
#include "scenes/FinalSceneFile.h"
#include "scenes/GameplayFingerScene.h"
#include "scenes/GameplayHandScene.h"
#include "scenes/StartupScene.h"
#include "scenes/MainSceneFile.h"
#include "scenes/SplashSceneFile.h"

namespace scenes {

void RegisterAll() {
    engine::SceneManager::Register("Startup", BuildStartupScene);
    engine::SceneManager::Register("Splash", BuildSplashScene);
    engine::SceneManager::Register("MainScene", BuildMainScene);
    engine::SceneManager::Register("GameplayHand", BuildGameplayHandScene);
    engine::SceneManager::Register("GameplayFinger", BuildGameplayFingerScene);
    engine::SceneManager::Register("FinalScene", BuildFinalScene);
}

}  // namespace scenes
