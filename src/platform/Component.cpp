/*
 * Implements the parts of Component that need its owner or the engine. Enabled changes go to
 * Lifecycle, coroutines and delayed calls go to Scheduler, and named methods and routines are
 * looked up in the component's own maps.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace platform {

// The method and routine maps are left empty on purpose: their functions capture the original's
// `this`, so a copied entry would act on the template. The copy has no owner until Attach and
// needs its own RegisterMethods.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {
    wantsUpdate = other.wantsUpdate;
    wantsLateUpdate = other.wantsLateUpdate;
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Written before the notification, so isActiveAndEnabled() already gives the new answer while
    // Lifecycle reacts.
    enabled_ = enabled;
    Lifecycle::EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // The owner is tested before use, so an unattached component is simply inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested();
}

bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto fn = it->second;  // the call may register or replace methods
    fn();
    return true;
}

RoutineHandle Component::StartCoroutine(const std::string& name) {
    auto it = routines_.find(name);
    if (it == routines_.end()) {
        Log::Warning("StartCoroutine: no routine named \"" + name + "\" on " + owner_->name);
        return {};
    }
    // The overload below still checks the owner, so an inactive object yields an empty handle here
    // too.
    return StartCoroutine(it->second(), name);
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name : "?") +
                     "' is inactive!");
        return {};
    }
    return Scheduler::Start(*this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(const std::string& name) { Scheduler::Stop(*this, name); }
void Component::StopCoroutine(RoutineHandle handle) { Scheduler::Stop(handle); }
void Component::StopAllCoroutines() { Scheduler::StopAll(*this); }

void Component::Invoke(const std::string& method, float delay) { Scheduler::Invoke(*this, method, delay); }

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Scheduler::Invoke(*this, method, delay, repeatRate);
}

void Component::CancelInvoke(const std::string& method) { Scheduler::CancelInvoke(*this, method); }
bool Component::IsInvoking(const std::string& method) const { return Scheduler::IsInvoking(*this, method); }

}  // namespace platform
