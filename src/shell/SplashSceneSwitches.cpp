/*
 * Offers two switches for the splash scene: wiping the saved settings on waking, and a delayed
 * scene change registered under the name NextScene.
 */
#include "shell/SplashSceneSwitches.h"

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace lacquerly {

void splashScene::RegisterMethods() { RoutineMethod("NextScene", &splashScene::NextScene); }

void splashScene::Awake() {
    if (!PrefsDeleteAll) return;
    platform::Log::Info("PrefsDeleteAll is set: deleting every saved setting");
    platform::SettingsStore::DeleteAll();
}

platform::Routine splashScene::NextScene() {
    co_await platform::WaitForSeconds(TimeToLoadNext);
    std::string error;
    // The error text is filled for either form of the call, by list position or by name.
    const bool loading = NextSceneName.empty() ? platform::SceneManager::LoadScene(1, &error)
                                               : platform::SceneManager::LoadScene(NextSceneName, &error);
    // A failed load is only logged; the routine then ends without a retry.
    if (!loading) platform::Log::Info("Can't load scene: " + error);
}

}  // namespace lacquerly
