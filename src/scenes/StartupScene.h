#pragma once
#include "platform/Scene.h"

namespace scenes {

// The first scene of every run: it prepares the run and moves on to the splash.
void BuildStartupScene(platform::Scene& scene);

}  // namespace scenes
