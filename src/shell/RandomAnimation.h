#pragma once
// A state behaviour: each time its state is entered it picks one of four idle animations,
// setting the controller's integer "IdleIndex" to 0, 1, 2 or 3 at random.
#include <string>

#include "platform/AnimatorController.h"

namespace lacquerly {

class RandomAnimation : public platform::StateBehaviour {
public:
    static constexpr const char* kIdleIndex = "IdleIndex";
    static constexpr int kIdleAnimations = 4;

    void OnStateEnter(platform::Animator& animator, const std::string& stateName) override;
};

}  // namespace lacquerly
