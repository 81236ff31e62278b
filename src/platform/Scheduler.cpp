#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace platform {

namespace {
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineHandle Scheduler::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    // Listed before its first step, so that the step may already stop it by name or handle.
    entries_.push_back(
        std::make_unique<Entry>(Entry{nextId_++, std::move(name), Ref<Component>(&owner), routine.release()}));
    Entry& entry = *entries_.back();
    const RoutineHandle handle{entry.id};
    RunStep(entry);
    return handle;
}

void Scheduler::Stop(Component& owner, const std::string& name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (Live(e) && e.owner.get() == &owner && e.name == name) StopEntry(e);
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (Live(e) && e.id == handle.id) StopEntry(e);
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (Live(e) && e.owner.get() == &owner) StopEntry(e);
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return Live(*e) && e->id == handle.id; });
}

int Scheduler::RunningCount(const Component& owner, const std::string& name) {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return Live(*e) && e->owner.get() == &owner && e->name == name;
    }));
}

void Scheduler::Invoke(Component& owner, std::string method, float delay, float repeat) {
    delayed_.push_back({Ref<Component>(&owner), std::move(method), Time::timeExact() + delay, repeat});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& method) {
    for (auto& d : delayed_)
        if (d.owner.get() == &owner && (method.empty() || d.method == method)) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return !d.cancelled && d.owner.get() == &owner && (method.empty() || d.method == method);
    });
}

bool Scheduler::Ready(const Wait& wait, bool endOfFrame) {
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    switch (wait.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return Time::frameCount() > wait.frame;
        case WaitKind::Seconds: return Time::timeExact() >= wait.until - Time::kEpsilon;
        case WaitKind::RealSeconds: return Time::unscaledTimeExact() >= wait.until - Time::kEpsilon;
        case WaitKind::Until: return !wait.condition || wait.condition();
        case WaitKind::Load: return !wait.load || wait.load->isDone;
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void Scheduler::RunStep(Entry& entry) {
    entry.running = true;
    const bool goesOn = Advance(entry);
    entry.running = false;
    if (!goesOn || entry.stopped) Destroy(entry);
}

bool Scheduler::Advance(Entry& entry) {
    // Resume the innermost routine; when it ends, its parent goes on in the same step.
    for (;;) {
        if (!entry.owner || entry.stopped) return false;
        Routine::Handle h = Innermost(entry.root);
        h.promise().wait = {};
        h.resume();
        if (!entry.owner || entry.stopped) return false;  // stopped from inside, or its owner went
        if (!h.done()) {
            if (h.promise().child) continue;  // it started a nested routine: run that now
            return true;
        }
        if (h == entry.root) return false;
        // A nested routine ended: drop it and let the parent continue.
        Routine::Handle parent = entry.root;
        while (parent.promise().child != h) parent = parent.promise().child;
        parent.promise().child = nullptr;
        h.destroy();
    }
}

// A routine in the middle of its step cannot be freed under its own feet: it is marked,
// and RunStep frees it as soon as the step is over.
void Scheduler::StopEntry(Entry& entry) {
    if (entry.running) entry.stopped = true;
    else Destroy(entry);
}

void Scheduler::Destroy(Entry& entry) {
    Routine::Handle h = entry.root;
    entry.root = nullptr;
    while (h) {
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

void Scheduler::Sweep() {
    std::erase_if(entries_, [](const auto& e) { return !e->root; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });
}

void Scheduler::ResumeReady(bool endOfFrame) {
    // Entries started during this pass wait for the next one: walk by index over a fixed count.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {  // Clear() may shrink it
        Entry& entry = *entries_[i];
        if (!Live(entry)) continue;
        if (!entry.owner) {
            Destroy(entry);
            continue;
        }
        if (Ready(Innermost(entry.root).promise().wait, endOfFrame)) RunStep(entry);
    }
}

void Scheduler::ResumeAfterUpdate() {
    ResumeReady(false);
    const std::size_t delayedCount = delayed_.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].owner) continue;
        if (Time::timeExact() < delayed_[i].due - Time::kEpsilon) continue;
        Ref<Component> owner = delayed_[i].owner;
        std::string method = delayed_[i].method;
        if (delayed_[i].repeat > 0) {
            delayed_[i].due += delayed_[i].repeat;
        } else {
            delayed_[i].cancelled = true;
        }
        if (!owner->CallMethod(method)) Log::Warning("Trying to Invoke method: " + method + " couldn't be called.");
    }
    Sweep();
}

void Scheduler::ResumeEndOfFrame() {
    ResumeReady(true);
    Sweep();
}

void Scheduler::Clear() {
    // A routine that clears everything from inside its own step is freed when the step ends.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->root) StopEntry(*entries_[i]);
    std::erase_if(entries_, [](const auto& e) { return !e->root && !e->running; });
    delayed_.clear();
}

}  // namespace platform
