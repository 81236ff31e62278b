#include "shell/SplashScene.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace lacquerly {

void SplashScene::RegisterMethods() { RoutineMethod("Timer", &SplashScene::Timer); }

void SplashScene::Start() {
    sceneToLoad = "MainScene";
    FindSegments();
    CountStart();
    StartCoroutine("Timer");
}

void SplashScene::Update() {
    if (progress && progress->progress > kLoadShownAt) LightSegment(kLoadSegment);
}

void SplashScene::FindSegments() {
    progressBar = platform::GameObject::Find("ProgressBar");
    loadingObjects.clear();
    if (!progressBar) {
        platform::Log::Warning("SplashScene: no object \"ProgressBar\" in the scene; the bar stays empty");
        return;
    }
    loadingObjects.resize(static_cast<std::size_t>(progressBar->childCount()));
    for (int i = 0; i < progressBar->childCount(); ++i) {
        platform::Graphic* segment = progressBar->GetChild(i)->GetComponent<platform::Graphic>();
        loadingObjects[static_cast<std::size_t>(i)] = segment;
        if (segment) segment->SetEnabled(false);
    }
}

// The counter is written without a flush of its own: the engine saves the changed store at
// the end of the frame. It holds at the largest integer rather than wrapping round to a
// negative count, which would keep the rate prompt away for good.
void SplashScene::CountStart() {
    if (!platform::SettingsStore::HasKey(kStartCounterKey)) {
        appStartedNumber = 1;
    } else {
        const int stored = platform::SettingsStore::GetInt(kStartCounterKey);
        appStartedNumber = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    }
    platform::SettingsStore::SetInt(kStartCounterKey, appStartedNumber);
}

platform::Routine SplashScene::Timer() {
    co_await platform::WaitForSeconds(2.0f);
    while (myProgress < kFirstTimedSegments) {
        LightSegment(myProgress++);
        co_await platform::WaitForSeconds(0.2f);
    }
    co_await platform::WaitForSeconds(1.0f);
    while (myProgress < kTimedSegments) {
        LightSegment(myProgress++);
        co_await platform::WaitForSeconds(0.3f);
    }
    std::string error;
    progress = platform::SceneManager::LoadSceneAsync(sceneToLoad, &error);
    if (!progress) {
        platform::Log::Info("Can't load scene: " + error);
        co_return;
    }
    co_await platform::WaitLoad(progress);
}

// A bar with fewer segments than the timetable is an authoring slip: the missing ones are
// skipped so the splash still moves on.
void SplashScene::LightSegment(int index) {
    if (index < 0 || index >= static_cast<int>(loadingObjects.size())) return;
    if (platform::Graphic* segment = loadingObjects[static_cast<std::size_t>(index)].get()) segment->SetEnabled(true);
}

}  // namespace lacquerly
