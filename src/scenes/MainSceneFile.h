#pragma once
#include "platform/Scene.h"

namespace scenes {

// "MainScene": the main menu, the hand choice, the rate prompt and the menu's panels.
void BuildMainScene(platform::Scene& scene);

}  // namespace scenes
