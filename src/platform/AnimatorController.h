#pragma once
// Animator controllers: named states with clips, parameters, and the transitions between
// states that the parameters drive. A controller is shared, read-only data once built; each
// Animator keeps its own parameter values and current state.
//
// Rules:
// - The first state added is the default state (SetDefaultState changes it). An animator
//   enters it when it becomes active, and again each time it is re-activated.
// - Transitions are instant. Each frame, after the current state has advanced, the first
//   transition whose conditions all hold fires: transitions from any state are tried first,
//   then those from the current state, each group in the order added. At most one fires
//   per frame.
// - A transition with an exit time fires only once its state has played that far
//   (normalized: 1 = the clip has ended), and then only if its conditions also hold.
// - A transition from any state never re-enters the state the animator is already in,
//   unless canTransitionToSelf is set (otherwise a held condition would restart it every
//   frame).
// - Triggers are bool parameters that a transition using them resets when it fires.
// - StateBehaviour objects attached to a state run OnStateEnter each time the state is
//   entered, on any animator that uses the controller; keep per-animator state in the
//   animator (its parameters), not in the behaviour.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AnimationClip.h"

namespace platform {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*stateName*/) {}
};

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Equals,    // int == threshold
    NotEqual,  // int != threshold
    Greater,   // int > threshold
    Less,      // int < threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, ConditionMode mode, int threshold = 0);
    AnimatorTransition& WhenTrue(std::string parameter) { return When(std::move(parameter), ConditionMode::If); }
    AnimatorTransition& WhenFalse(std::string parameter) { return When(std::move(parameter), ConditionMode::IfNot); }
    AnimatorTransition& WhenEquals(std::string parameter, int value) {
        return When(std::move(parameter), ConditionMode::Equals, value);
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.0f);
    bool fromAnyState() const { return from.empty(); }
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // none: a state that holds nothing and has ended at once
    float speed = 1.0f;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;

    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        behaviours.push_back(behaviour);
        return *behaviour;
    }
    // Seconds the clip lasts at speed 1 (0 without a clip).
    float length() const { return clip ? clip->length : 0.0f; }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

    std::string name;

    // Building.
    AnimatorState& AddState(std::string name, AnimationClipPtr clip = nullptr);
    void SetDefaultState(std::string_view name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddInteger(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // Reading.
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* defaultState() const;
    int ParameterIndex(std::string_view name) const;  // -1 when absent
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    // Logs transitions that name unknown states or parameters; true when there are none.
    bool Validate() const;

private:
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue);

    std::deque<AnimatorState> states_;  // deque: references stay valid while adding
    std::deque<AnimatorTransition> transitions_;
    std::vector<AnimatorParameter> parameters_;
    std::string defaultState_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace platform
