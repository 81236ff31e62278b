/*
 * Connects scene names to the functions that build them, so that a scene can be asked for by its
 * name.
 */
#include "scenes/SceneList.h"

#include "platform/SceneManager.h"
#include "scenes/FinalSceneFile.h"
#include "scenes/GameplayFingerScene.h"
#include "scenes/GameplayHandScene.h"
#include "scenes/MainSceneFile.h"
#include "scenes/SplashSceneFile.h"
#include "scenes/StartupScene.h"

namespace scenes {

void RegisterAll() {
    // Startup has to stay the first call, because the registration order decides where the game
    // begins.
    platform::SceneManager::Register("Startup", BuildStartupScene);
    platform::SceneManager::Register("Splash", BuildSplashScene);
    platform::SceneManager::Register("MainScene", BuildMainScene);
    platform::SceneManager::Register("GameplayHand", BuildGameplayHandScene);
    platform::SceneManager::Register("GameplayFinger", BuildGameplayFingerScene);
    platform::SceneManager::Register("FinalScene", BuildFinalScene);
}

}  // namespace scenes
