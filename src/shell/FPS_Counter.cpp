#include "shell/FPS_Counter.h"

#include <cstdio>

#include "platform/CommandLine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace lacquerly {

bool FPS_Counter::Wanted() {
    return platform::CommandLine::current().showFps || platform::SettingsStore::GetInt(kShowFpsKey, 0) == 1;
}

void FPS_Counter::Awake() {
    if (!Wanted()) gameObject().SetActive(false);
}

void FPS_Counter::Start() {
    timeleft = updateInterval;
    text = gameObject().GetComponent<platform::Text>();
}

// Time scale over the scaled frame time is the real frame rate at any time scale; a paused
// game has no scaled time and keeps its last read-out.
void FPS_Counter::Update() {
    const float duration = platform::Time::deltaTime();
    if (duration <= 0.0f) return;
    timeleft -= duration;
    accum += platform::Time::timeScale() / duration;
    ++frames;
    if (timeleft > 0.0f) return;
    Show(accum / static_cast<float>(frames));
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

void FPS_Counter::Show(float fps) {
    if (!text) return;
    char line[32];
    std::snprintf(line, sizeof line, "%.2f FPS", fps);
    text->text = line;
    text->color = fps < 25.0f ? glm::vec4(1.0f, 0.92f, 0.016f, 1.0f) : glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
}

}  // namespace lacquerly
