#pragma once
// Sits on the transition cover: the last frame of "TransitionArriving" calls LoadScene,
// which replaces the scene with the one the transition was started for.
#include "platform/Component.h"

namespace lacquerly {

class AnimEvents : public platform::Component {
public:
    void RegisterMethods() override;
    // Loads GlobalVariables::sceneToLoad. A scene that cannot load is logged, and the cover
    // leaves again so that the player is not left in front of it.
    void LoadScene();
};

}  // namespace lacquerly
