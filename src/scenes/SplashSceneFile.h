#pragma once
#include "platform/Scene.h"

namespace scenes {

// "Splash": the logo and the progress bar while the main menu loads; it also makes the
// objects that live for the whole run (the sound manager, the design's holder).
void BuildSplashScene(platform::Scene& scene);

}  // namespace scenes
