#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace engine {

namespace {
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineHandle Scheduler::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    Entry entry{nextId_++, std::move(name), Ref<Component>(&owner), routine.release()};
    // A routine runs at once up to its first wait.
    if (!Advance(entry)) {
        Destroy(entry);
        return {entry.id};
    }
    entries_.push_back(std::move(entry));
    return {entries_.back().id};
}

void Scheduler::Stop(Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.root && e.owner.get() == &owner && e.name == name) Destroy(e);
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.root && e.id == handle.id) Destroy(e);
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.root && e.owner.get() == &owner) Destroy(e);
}

bool Scheduler::IsRunning(RoutineHandle handle) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.root && e.id == handle.id; });
}

int Scheduler::RunningCount(const Component& owner, const std::string& name) {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.root && e.owner.get() == &owner && e.name == name;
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

bool Scheduler::Advance(Entry& entry) {
    // Resume the innermost routine; when it ends, its parent goes on in the same step.
    for (;;) {
        if (!entry.owner) return false;
        Routine::Handle h = Innermost(entry.root);
        h.promise().wait = {};
        h.resume();
        if (!entry.root) return false;  // stopped from inside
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
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });
}

void Scheduler::ResumeReady(bool endOfFrame) {
    // Entries started during this pass wait for the next one: walk by index over a fixed count.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].root) continue;
        if (!entries_[i].owner) {
            Destroy(entries_[i]);
            continue;
        }
        Wait& wait = Innermost(entries_[i].root).promise().wait;
        if (!Ready(wait, endOfFrame)) continue;
        // Moved out while it runs, so that it may start or stop other routines freely.
        Entry entry = std::move(entries_[i]);
        entries_[i].root = nullptr;
        if (Advance(entry)) {
            entries_[i] = std::move(entry);
        } else {
            Destroy(entry);
        }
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
        if (!owner->CallMethod(method))
            Log::Warning("Trying to Invoke method: " + method + " couldn't be called.");
    }
    Sweep();
}

void Scheduler::ResumeEndOfFrame() {
    ResumeReady(true);
    Sweep();
}

void Scheduler::Clear() {
    for (auto& e : entries_) Destroy(e);
    entries_.clear();
    delayed_.clear();
}

}  // namespace engine
