/*
 * Builds the graph of states, parameters and transitions that animators play, and answers lookups
 * in it by name. Transitions and conditions hold names, not pointers, so they may be added before
 * the states and parameters they mention; Validate checks the names once all is built. Lookups are
 * linear searches in which the first match wins.
 */
#include "platform/AnimatorController.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

// Returns the transition itself so that calls chain; each call adds one more condition, and all of
// them must hold.
AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, int threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClipPtr clip) {
    // A duplicate is logged but still appended. The reference returned is to the new state, which
    // FindState cannot reach, since the earlier one matches first.
    if (FindState(stateName))
        Log::Warning("AnimatorController " + name + ": a second state \"" + stateName +
                     "\"; the first one of that name is the one played");
    // Has to run before the push_back, which moves stateName away and leaves states_ no longer
    // empty.
    if (states_.empty() && defaultState_.empty()) defaultState_ = stateName;
    states_.push_back({std::move(stateName), std::move(clip), 1.0f, {}});
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
    // The state must have been added already; an unknown name leaves the earlier default in place.
    if (!FindState(stateName)) {
        Log::Warning("AnimatorController " + name + ": no state \"" + std::string(stateName) + "\" to start in");
        return;
    }
    defaultState_ = std::string(stateName);
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AddParameter(std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}

void AnimatorController::AddInteger(std::string parameter, int defaultValue) {
    AddParameter(std::move(parameter), AnimatorParameterType::Int, defaultValue);
}

void AnimatorController::AddTrigger(std::string parameter) {
    AddParameter(std::move(parameter), AnimatorParameterType::Trigger, 0);
}

void AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type, int defaultValue) {
    // The first declaration keeps its type and default value, so a name has one index only.
    if (ParameterIndex(parameter) >= 0) {
        Log::Warning("AnimatorController " + name + ": parameter \"" + parameter + "\" is already there");
        return;
    }
    parameters_.push_back({std::move(parameter), type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    // The 1.0f is the exit time, without effect while hasExitTime is false. An empty `from` gives
    // the same as AddAnyStateTransition.
    transitions_.push_back({std::move(from), std::move(to), {}, false, 1.0f, false});
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    transitions_.push_back({{}, std::move(to), {}, false, 1.0f, false});
    return transitions_.back();
}

// The pointer stays valid when more states are added, because a deque's push_back does not move
// its elements.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == stateName; });
    return it == states_.end() ? nullptr : &*it;
}

const AnimatorState* AnimatorController::defaultState() const { return FindState(defaultState_); }

// The index is the position in parameters(), which only grows at its end, so an index once found
// stays right.
int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Goes on after a problem so that one call logs them all: a transition with both ends unknown and
// one unknown parameter gives three warnings.
bool AnimatorController::Validate() const {
    bool ok = true;
    auto complain = [&](const std::string& what) {
        Log::Warning("AnimatorController " + name + ": " + what);
        ok = false;
    };
    for (const AnimatorTransition& t : transitions_) {
        // An any-state transition has an empty `from`, which would otherwise be reported as an
        // unknown state.
        if (!t.fromAnyState() && !FindState(t.from))
            complain("a transition starts in unknown state \"" + t.from + "\"");
        if (!FindState(t.to)) complain("a transition leads to unknown state \"" + t.to + "\"");
        for (const AnimatorCondition& c : t.conditions)
            if (ParameterIndex(c.parameter) < 0)
                complain("a transition to \"" + t.to + "\" tests unknown parameter \"" + c.parameter + "\"");
    }
    return ok;
}

}  // namespace platform
