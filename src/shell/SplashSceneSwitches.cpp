#include "shell/SplashSceneSwitches.h"

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace lacquerly {

void splashScene::RegisterMethods() { RoutineMethod("NextScene", &splashScene::NextScene); }

void splashScene::Awake() {
    if (!PrefsDeleteAll) return;
    engine::Log::Info("PrefsDeleteAll is set: deleting every saved setting");
    engine::SettingsStore::DeleteAll();
}

engine::Routine splashScene::NextScene() {
    co_await engine::WaitForSeconds(TimeToLoadNext);
    std::string error;
    const bool loading = NextSceneName.empty() ? engine::SceneManager::LoadScene(1, &error)
                                               : engine::SceneManager::LoadScene(NextSceneName, &error);
    if (!loading) engine::Log::Info("Can't load scene: " + error);
}

}  // namespace lacquerly
