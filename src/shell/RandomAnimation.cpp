/*
 * Draws a fresh random index on each state entry and hands it to the animator.
 */
#include "shell/RandomAnimation.h"

#include "platform/Animator.h"
#include "platform/Random.h"

namespace lacquerly {

void RandomAnimation::OnStateEnter(platform::Animator& animator, const std::string&) {
    animator.SetInteger(kIdleIndex, platform::Random::Range(0, kIdleAnimations));
}

}  // namespace lacquerly
