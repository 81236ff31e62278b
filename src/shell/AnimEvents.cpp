/*
 * Carries the transition cover from one scene to the next. Animation events reach LoadScene and
 * CoverLifted by their registered names, while HoldUntilPicturesShown freezes the cover's animator
 * and leaves Update to release it through EndHold. The hold ends on a wholly drawn frame or on the
 * time limit, whichever Update sees first.
 */
#include "shell/AnimEvents.h"

#include <cstdio>
#include <string>

#include "design/GlobalVariables.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace lacquerly {

void AnimEvents::RegisterMethods() {
    Method("LoadScene", &AnimEvents::LoadScene);
    Method("CoverLifted", &AnimEvents::CoverLifted);
}

void AnimEvents::LoadScene() {
    std::string error;
    if (platform::SceneManager::LoadScene(GlobalVariables::sceneToLoad, &error)) return;
    platform::Log::Info("Can't load scene: " + error);
    if (auto* cover = gameObject().GetComponent<platform::Animator>()) cover->Play("TransitionDeparting");
}

void AnimEvents::CoverLifted() { platform::SceneManager::SetSceneCovered(false); }

void AnimEvents::HoldUntilPicturesShown() {
    auto* cover = gameObject().GetComponent<platform::Animator>();
    // Without an animator no hold begins: `holding_` stays false and Update has nothing to
    // release.
    if (!cover) return;
    cover->speed = 0.0f;
    holding_ = true;
    // Only a whole frame counted from here ends the hold; one drawn earlier says nothing about
    // this scene's pictures.
    holdFrom_ = platform::Time::frameCount();
    holdStarted_ = std::chrono::steady_clock::now();
    platform::SceneManager::SetSceneCovered(true);
    platform::Engine::RequestWholeFrame();
}

void AnimEvents::Update() {
    if (!holding_) return;
    // Tested before the time limit, so pictures completed at the last moment end the hold without
    // a warning.
    if (platform::Engine::DrawnWholeSince(holdFrom_)) {
        EndHold();
        return;
    }
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - holdStarted_;
    if (held.count() >= holdLimitSeconds) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", holdLimitSeconds);
        platform::Log::Warning(std::string("Transition: pictures still loading after ") + limit +
                               " s; the scene is shown without them, they appear as they arrive");
        EndHold();
        return;
    }
    // A headless run draws only frames something looks at; the hold looks at each one.
    platform::Engine::RequestWholeFrame();
}

// Only the animation resumes here; the scene stays marked as covered until CoverLifted runs.
void AnimEvents::EndHold() {
    holding_ = false;
    if (auto* cover = gameObject().GetComponent<platform::Animator>()) cover->speed = 1.0f;
}

}  // namespace lacquerly
