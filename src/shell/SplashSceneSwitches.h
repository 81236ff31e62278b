#pragma once
// splashScene: the splash's development switches. PrefsDeleteAll wipes the settings store
// each time the scene starts (sound, start counter, rate answers: a first run every run);
// NextScene is a timed scene change that nothing starts on its own.
//
// The type's name differs from SplashScene only in its first letter; its files are named
// apart so that the sources also check out on file systems that ignore case.
#include <string>

#include "platform/Component.h"

namespace lacquerly {

class splashScene : public platform::Component {
public:
    bool PrefsDeleteAll = false;
    float TimeToLoadNext = 0.0f;  // seconds
    std::string NextSceneName;    // empty: the scene at position 1 of the scene list

    void RegisterMethods() override;
    // The wipe runs when the scene wakes, before any component's Start, so a wiped run
    // counts itself as the first start.
    void Awake() override;

    platform::Routine NextScene();
};

}  // namespace lacquerly
