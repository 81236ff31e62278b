#pragma once
// Plays an AnimatorController on its object: the current state's clip moves the object and
// its children, parameters set from code choose the transitions between states.
//
// Rules:
// - Each frame (the animation step, after routines and before LateUpdate) every active
//   animator advances by Time::deltaTime (or the unscaled time with UpdateMode::UnscaledTime),
//   runs the events its clip passed, applies the clip's values, then takes at most one
//   transition (see AnimatorController.h).
// - Becoming active (or enabled) enters the default state at once; a controller assigned to an
//   animator that is already active starts at its next step. Going inactive forgets the state
//   and returns the parameters to the controller's defaults, as common engines do. Values
//   set while inactive are kept for the next activation.
// - Play(state) enters a state at once: its first frame is applied and its behaviours run
//   before Play returns. It does nothing (with a log line) on an inactive animator.
// - Entering a state resolves the clip's paths below this object once; an object missing
//   then is logged and its track skipped.
// - An animation event, or a behaviour, may play another state, change parameters or switch
//   this object off; the animator stops working on the old state at once.
#include <string>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class GameObject;
class Graphic;

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    AnimatorControllerPtr controller;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;

    // Playback.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    bool HasState(const std::string& stateName) const;
    // The state being played; "" while inactive or without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // 0 on entry, 1 when the clip has played once; keeps growing (looping clips too).
    float normalizedTime() const;

    // Parameters. Unknown names, or the wrong kind, are logged and ignored (getters give 0).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // One frame of playback by `seconds` (before speed).
    void Step(float seconds);
    // The animation system: steps every active animator by this frame's time.
    static void StepAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
    };

    void EnterState(const AnimatorState& state, float normalizedTime);
    void EnterDefaultState();
    void Stop();
    void BindTracks();
    void ApplyPose();
    void RunEvents(double from, double to, unsigned entry);
    void SendEvent(const std::string& method);
    const AnimatorTransition* NextTransition() const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool StillIn(unsigned entry) const { return entries_ == entry && state_ && isActiveAndEnabled(); }

    // Parameter storage, in the controller's order.
    void EnsureParameters() const;
    int* Parameter(const std::string& name, AnimatorParameterType type, const char* operation);
    const int* Parameter(const std::string& name, AnimatorParameterType type, const char* operation) const;
    void ResetParameters();

    AnimatorControllerPtr playing_;  // the controller `state_` belongs to
    const AnimatorState* state_ = nullptr;
    double stateTime_ = 0.0;           // seconds into the state, speeds applied
    bool eventsIncludeStart_ = false;  // the first step after entry also runs events at its start
    unsigned entries_ = 0;             // counts entries, so that a nested Play is noticed
    std::vector<Binding> bindings_;    // one per track of the current clip
    mutable std::vector<int> values_;
    mutable AnimatorControllerPtr valuesFor_;  // the controller `values_` were laid out for
    const AnimatorController* validated_ = nullptr;
};

}  // namespace platform
