#pragma once
// Sits on the transition cover: the last frame of "TransitionArriving" calls LoadScene,
// which replaces the scene with the one the transition was started for, and the last frame
// of "TransitionDeparting" calls CoverLifted.
//
// Rules:
// - HoldUntilPicturesShown (the new scene's start, as "TransitionDeparting" begins) keeps the
//   cover still and opaque until a frame of the new scene has been drawn with every picture
//   in it (pictures are decoded on workers, and one not there yet is left out of a frame),
//   so the player never sees the scene with pictures missing. A picture that never comes (a
//   decode stuck or lost) keeps it at most kHoldLimitSeconds of real time, then the cover
//   goes all the same: the player sees the scene without it rather than a cover that stays.
//   A headless run waits for the pictures in the hold's first frame instead (see
//   Engine::RequestWholeFrame), so its frames do not depend on the machine's speed.
// - While the cover is over the screen it takes the taps; the scene counts as covered for
//   the engine (SceneManager::SetSceneCovered) from "TransitionArriving" until
//   "TransitionDeparting" has ended.
#include <chrono>

#include "platform/Component.h"

namespace lacquerly {

class AnimEvents : public platform::Component {
public:
    static constexpr double kHoldLimitSeconds = 1.0;
    // Tests shorten it to see a stuck picture let the cover go.
    static inline double holdLimitSeconds = kHoldLimitSeconds;

    void RegisterMethods() override;
    // Loads GlobalVariables::sceneToLoad. A scene that cannot load is logged, and the cover
    // leaves again so that the player is not left in front of it.
    void LoadScene();
    void CoverLifted();
    void HoldUntilPicturesShown();
    bool holding() const { return holding_; }

    void Update() override;

private:
    void EndHold();

    bool holding_ = false;
    long holdFrom_ = 0;
    std::chrono::steady_clock::time_point holdStarted_;
};

}  // namespace lacquerly
