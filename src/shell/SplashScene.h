#pragma once
// The splash: counts the game's starts, lights the progress bar's segments on a fixed
// timetable, then loads the main menu in the background and lights the last segment once
// that load is well under way.
//
// The scene holds an object "ProgressBar" whose children each carry one graphic (the
// segments, in child order, at least 12). Timetable, from the scene's start: segments 0-6
// at 2.0 s and every 0.2 s after, segments 7-10 at 4.4 s and every 0.3 s after, the
// background load at 5.6 s, segment 11 once that load has passed 70 %.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

namespace lacquerly {

class SplashScene : public platform::Component {
public:
    static constexpr const char* kStartCounterKey = "appStartedNumber";
    static constexpr int kFirstTimedSegments = 7;  // segments 0-6, 0.2 s apart
    static constexpr int kTimedSegments = 11;      // segments 7-10, 0.3 s apart
    static constexpr int kLoadSegment = 11;        // lit by the background load
    static constexpr float kLoadShownAt = 0.7f;

    // Read-only views for the scene's UI and for tests.
    int myProgressValue() const { return myProgress; }
    int startNumber() const { return appStartedNumber; }
    const std::shared_ptr<platform::AsyncOperation>& loadOperation() const { return progress; }
    const std::vector<platform::Ref<platform::Graphic>>& segments() const { return loadingObjects; }

    void RegisterMethods() override;
    void Start() override;
    void Update() override;

private:
    void FindSegments();
    void CountStart();
    platform::Routine Timer();
    void LightSegment(int index);

    std::string sceneToLoad;
    platform::Ref<platform::GameObject> progressBar;
    std::vector<platform::Ref<platform::Graphic>> loadingObjects;
    int myProgress = 0;
    std::shared_ptr<platform::AsyncOperation> progress;
    int appStartedNumber = 0;
};

}  // namespace lacquerly
