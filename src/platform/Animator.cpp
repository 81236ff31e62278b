/*
 * Plays a controller's states on an object: each frame StepAll advances the enabled animators, and
 * each one runs the events it passed, writes the clip's pose, then takes at most one transition.
 * Entering a state binds its tracks to objects and shows its first pose at once. Events and state
 * behaviours are outside code that may call Play or disable the animator in the middle of a step,
 * so entries_ goes up with each entry and stop, and work begun under an older number is abandoned.
 * Parameter values are filled from the controller on first use and outlast state changes.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {
namespace {

// Never destroyed: animators of objects that outlive a test may unregister after exit.
std::vector<Animator*>& Registry() {
    static auto* animators = new std::vector<Animator*>();
    return *animators;
}

// Also called from the destructor, so that no dangling pointer stays in the list. StepAll drops
// the empty slots at its next start.
void Unregister(Animator* animator) {
    // Cleared, not erased: StepAll may be walking the list when an event switches one off.
    std::replace(Registry().begin(), Registry().end(), animator, static_cast<Animator*>(nullptr));
}

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// Copies the settings only. The state, bindings and parameter values stay behind, so the copy
// starts in its default state with default parameters, and it joins the registry through its own
// OnEnable.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), updateMode(other.updateMode), speed(other.speed) {}

Animator::~Animator() { Unregister(this); }

// --- Activation --------------------------------------------------------------------------

void Animator::OnEnable() {
    // The search keeps an animator from being listed twice, which would step it twice a frame.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    // A Play made before the engine delivered OnEnable (while a scene was being built) stands.
    if (state_ && playing_ == controller) return;
    EnterDefaultState();
}

void Animator::EnterDefaultState() {
    Stop();
    if (!controller) return;  // a controller assigned later starts at the next step
    playing_ = controller;    // tried once, even when it has no state to start in
    // Validates a controller once for as long as this animator stays with it, not at each restart.
    if (validated_ != controller.get()) {
        validated_ = controller.get();
        controller->Validate();
    }
    if (const AnimatorState* start = controller->defaultState()) {
        EnterState(*start, 0.0f);
    } else {
        Log::Warning("Animator on '" + gameObject().path() + "': controller " + controller->name + " has no states");
    }
}

// Switching off forgets everything: triggers still waiting are dropped, and the next OnEnable
// begins in the default state with default parameters.
void Animator::OnDisable() {
    Unregister(this);
    Stop();
    ResetParameters();
}

void Animator::Stop() {
    state_ = nullptr;
    playing_.reset();
    bindings_.clear();
    stateTime_ = 0.0;
    // Tells a running EnterState loop or event walk that its state is gone.
    ++entries_;
}

// --- Playback ----------------------------------------------------------------------------

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller) {
        Log::Warning("Animator.Play(\"" + stateName + "\") on '" + gameObject().path() + "': no controller");
        return;
    }
    const AnimatorState* state = controller->FindState(stateName);
    if (!state) {
        Log::Warning("Animator.Play: no state \"" + stateName + "\" on '" + gameObject().path() + "'");
        return;
    }
    if (!enabled() || !gameObject().activeInHierarchy()) {
        Log::Warning("Animator.Play(\"" + stateName + "\"): '" + gameObject().path() + "' is not active");
        return;
    }
    EnterState(*state, normalizedTime);
}

bool Animator::HasState(const std::string& stateName) const {
    return controller && controller->FindState(stateName) != nullptr;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

// Not wrapped or capped: 3 s into a 2 s state gives 1.5. A state without length counts as
// finished, at 1, as it does in NextTransition.
float Animator::normalizedTime() const {
    if (!state_) return 0.0f;
    const float length = state_->length();
    return length > 0.0f ? static_cast<float>(stateTime_ / length) : 1.0f;
}

void Animator::EnterState(const AnimatorState& state, float normalizedTime) {
    // Marks this controller as the one being played; otherwise the next Step would see a swap and
    // go back to the default state.
    playing_ = controller;
    state_ = &state;
    // A start of 0.5 in a 2 s state means 1 s in; negative starts become 0.
    stateTime_ = std::max(0.0f, normalizedTime) * static_cast<double>(state.length());
    // Lets the first step run events that lie exactly at the starting time, which a later step
    // would take as already run.
    eventsIncludeStart_ = true;
    const unsigned entry = ++entries_;
    BindTracks();
    ApplyPose();
    // By index: a behaviour that plays another state ends this entry, and the rest of its
    // behaviours with it.
    for (std::size_t i = 0; i < state.behaviours.size() && entries_ == entry; ++i)
        state.behaviours[i]->OnStateEnter(*this, state.name);
}

void Animator::Step(float seconds) {
    if (!controller) return;
    // A controller assigned or swapped since the last step starts over in its default state.
    if (playing_ != controller) EnterDefaultState();
    if (!state_) return;
    const unsigned entry = entries_;
    const double from = stateTime_;
    // Kept unwrapped, so that loops can be counted from it; ClipTime does the wrapping for the
    // pose.
    stateTime_ += static_cast<double>(seconds) * speed * state_->speed;
    RunEvents(from, stateTime_, entry);
    // An event may have entered another state, which has already set its own pose. Going on would
    // judge transitions for a state whose time has not yet advanced.
    if (!StillIn(entry)) return;
    ApplyPose();
    if (const AnimatorTransition* transition = NextTransition()) {
        // Only the triggers this transition used are cleared; the silent lookup passes over
        // conditions on bools and ints. This comes before EnterState, so a trigger set again by a
        // state behaviour is kept.
        for (const AnimatorCondition& c : transition->conditions)
            if (int* value = Parameter(c.parameter, AnimatorParameterType::Trigger, nullptr)) *value = 0;
        // The state is sure to exist, since NextTransition skips transitions whose target cannot
        // be found.
        EnterState(*controller->FindState(transition->to), 0.0f);
    }
}

void Animator::StepAll() {
    auto& animators = Registry();
    std::erase(animators, nullptr);
    // Animators switched on during the step wait for the next frame.
    const std::size_t count = animators.size();
    // Walked by index because OnEnable may append during a step and move the vector's memory. One
    // that is switched off and on again lands beyond `count`, so it is not stepped twice.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

// --- Tracks ------------------------------------------------------------------------------

void Animator::BindTracks() {
    bindings_.clear();
    if (!state_->clip) return;
    for (const AnimationTrack& track : state_->clip->tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
        Binding binding{target, nullptr};
        if (!target) {
            Log::Warning("Animator on '" + gameObject().path() + "': clip " + state_->clip->name + " animates \"" +
                         track.path + "\", which is not there");
        } else if (track.property == AnimatedProperty::Color || track.property == AnimatedProperty::Alpha) {
            binding.graphic = target->GetComponent<Graphic>();
            if (!binding.graphic)
                Log::Warning("Animator on '" + gameObject().path() + "': clip " + state_->clip->name + " colours '" +
                             target->path() + "', which has no graphic");
        }
        // Added even when the target is missing: ApplyPose pairs bindings with tracks by index.
        bindings_.push_back(binding);
    }
}

void Animator::ApplyPose() {
    if (!state_ || !state_->clip) return;
    const AnimationClip& clip = *state_->clip;
    const float time = clip.ClipTime(stateTime_);
    for (std::size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        GameObject* target = bindings_[i].object.get();
        // A track without keys is left out, because Evaluate would give zeros and, for example,
        // shrink the object to nothing.
        if (!target || track.keys.empty()) continue;
        const glm::vec4 value = track.Evaluate(time);
        switch (track.property) {
            case AnimatedProperty::LocalPosition: target->transform().localPosition = glm::vec3(value); break;
            case AnimatedProperty::LocalScale: target->transform().localScale = glm::vec3(value); break;
            case AnimatedProperty::Color:
                if (Graphic* g = bindings_[i].graphic.get()) g->color = value;
                break;
            case AnimatedProperty::Alpha:
                // Writes alpha alone, so the colour's other channels keep what other code or a
                // colour track gave them.
                if (Graphic* g = bindings_[i].graphic.get()) g->color.a = value.x;
                break;
        }
    }
}

// --- Events ------------------------------------------------------------------------------

void Animator::RunEvents(double from, double to, unsigned entry) {
    const bool includeStart = eventsIncludeStart_;
    // Cleared before any event runs: an event that plays a state sets it again for that new entry,
    // and clearing it afterwards would undo that.
    eventsIncludeStart_ = false;
    const AnimationClip* clip = state_->clip.get();
    // Playing backwards runs no events.
    if (!clip || clip->events.empty() || to < from) return;
    // Times are compared with a tolerance so that 30 steps of 1/60 s reach an event at 0.5 s.
    const double eps = Time::kEpsilon;
    const double length = clip->length;
    const bool looping = clip->loop && length > 0.0;
    // In a looping clip each pass runs the events again: walk the passes [from, to] spans.
    const long firstPass = looping ? static_cast<long>(std::floor((from + eps) / length)) - 1 : 0;
    const long lastPass = looping ? static_cast<long>(std::floor((to + eps) / length)) : 0;
    for (long pass = std::max(firstPass, 0L); pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : clip->events) {
            // A long step catches up on what it skipped: going from 0.9 to 2.1 s in a 1 s loop
            // runs an event at 0 twice, at 1.0 and 2.0. Consecutive steps share the limit to +
            // eps, so an event on the border runs in the first of them and not again in the
            // second.
            const double at = pass * length + event.time;
            const bool afterFrom = includeStart ? at > from - eps : at > from + eps;
            if (!afterFrom || at > to + eps) continue;
            SendEvent(event.method);
            if (!StillIn(entry)) return;
        }
    }
}

void Animator::SendEvent(const std::string& method) {
    // A snapshot: the method may add or remove components.
    std::vector<Ref<Component>> receivers;
    // Components added by a called method wait for the next event. The receivers left in the list
    // are still called when one of them changes the state; RunEvents checks for that afterwards.
    for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
    bool received = false;
    for (auto& c : receivers)
        if (c && c->HasMethod(method)) {
            c->CallMethod(method);
            received = true;
        }
    if (!received) Log::Warning("Animation event \"" + method + "\" on '" + gameObject().path() + "' has no receiver");
}

// --- Transitions -------------------------------------------------------------------------

const AnimatorTransition* Animator::NextTransition() const {
    const double length = state_->length();
    const double played = length > 0.0 ? stateTime_ / length : 1.0;
    auto ready = [&](const AnimatorTransition& t) {
        if (!controller->FindState(t.to)) return false;
        if (t.hasExitTime && played + Time::kEpsilon < t.exitTime) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return ConditionHolds(c); });
    };
    for (const AnimatorTransition& t : controller->transitions())
        if (t.fromAnyState() && (t.canTransitionToSelf || t.to != state_->name) && ready(t)) return &t;
    for (const AnimatorTransition& t : controller->transitions())
        if (!t.fromAnyState() && t.from == state_->name && ready(t)) return &t;
    return nullptr;
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    EnsureParameters();
    const int index = controller->ParameterIndex(condition.parameter);
    // An unknown parameter fails the condition whatever its mode, IfNot and NotEqual included, and
    // so blocks the whole transition.
    if (index < 0) return false;
    const int value = values_[index];
    switch (condition.mode) {
        case ConditionMode::If: return value != 0;
        case ConditionMode::IfNot: return value == 0;
        case ConditionMode::Equals: return value == condition.threshold;
        case ConditionMode::NotEqual: return value != condition.threshold;
        case ConditionMode::Greater: return value > condition.threshold;
        case ConditionMode::Less: return value < condition.threshold;
    }
    return false;
}

// --- Parameters --------------------------------------------------------------------------

void Animator::EnsureParameters() const {
    if (valuesFor_ == controller) return;
    valuesFor_ = controller;
    values_.clear();
    if (controller)
        for (const AnimatorParameter& p : controller->parameters()) values_.push_back(p.defaultValue);
}

void Animator::ResetParameters() {
    // Forgetting the controller makes EnsureParameters fill the values anew, though the controller
    // is the same.
    valuesFor_.reset();
    EnsureParameters();
}

// Gives a pointer into values_, to be used at once, as a refill makes it stale. Null means an
// unknown name or another type, so setters then do nothing and getters give false or 0.
const int* Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* operation) const {
    EnsureParameters();
    const int index = controller ? controller->ParameterIndex(name) : -1;
    const bool fits = index >= 0 && controller->parameters()[index].type == type;
    if (fits) return &values_[index];
    // Silent lookups (operation null) are internal probes such as "is this a trigger?".
    if (operation) {
        const std::string where = " on '" + gameObject().path() + "'";
        if (index < 0) Log::Warning(std::string("Animator.") + operation + ": no parameter \"" + name + "\"" + where);
        else
            Log::Warning(std::string("Animator.") + operation + ": \"" + name + "\" is a " +
                         KindName(controller->parameters()[index].type) + ", not a " + KindName(type) + where);
    }
    return nullptr;
}

int* Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* operation) {
    return const_cast<int*>(static_cast<const Animator*>(this)->Parameter(name, type, operation));
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int* v = Parameter(name, AnimatorParameterType::Bool, "SetBool")) *v = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const int* v = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return v && *v != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int* v = Parameter(name, AnimatorParameterType::Int, "SetInteger")) *v = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int* v = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return v ? *v : 0;
}

void Animator::SetTrigger(const std::string& name) {
    // Stays set across steps and states until a transition that tests it is taken, ResetTrigger is
    // called or the parameters are reset.
    if (int* v = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) *v = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int* v = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) *v = 0;
}

}  // namespace platform
