#pragma once
// A frame-rate read-out: the mean frames per second over each `updateInterval`, shown as
// "30.00 FPS", yellow below 25 and green otherwise. It shows only when asked for, by the
// --show-fps flag or the debug setting "showFps" = 1; otherwise its object switches off.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace lacquerly {

class FPS_Counter : public platform::Component {
public:
    static constexpr const char* kShowFpsKey = "showFps";

    float updateInterval = 0.5f;  // seconds

    static bool Wanted();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Show(float fps);

    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    platform::Ref<platform::Text> text;
};

}  // namespace lacquerly
