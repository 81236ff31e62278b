#pragma once
// Runs step routines and delayed calls for every component. The engine calls the two
// resume phases at their places in the frame (see Engine::RunFrame).
//
// Rules:
// - A stop takes effect at once, whoever asks and whenever: a routine stopped (by handle,
//   by name, all of its owner's, its object switched off or destroyed) is never resumed
//   again and no longer counts as running. A routine that stops itself finishes the step
//   it is in (up to its next wait) and goes no further; its frames are freed then.
// - Routines started while others run wait for the next pass, except for their first step,
//   which runs at once inside Start.
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class Component;

class Scheduler {
public:
    static RoutineHandle Start(Component& owner, std::string name, Routine routine);
    static void Stop(Component& owner, const std::string& name);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static int RunningCount(const Component& owner, const std::string& name);

    // A named method of `owner` called `delay` seconds (scaled) from now; with a repeat rate
    // it is called again every `repeat` seconds until cancelled.
    static void Invoke(Component& owner, std::string method, float delay, float repeat = -1);
    static void CancelInvoke(const Component& owner, const std::string& method);  // "" = all
    static bool IsInvoking(const Component& owner, const std::string& method);

    // Frame phases.
    static void ResumeAfterUpdate();  // next-frame, seconds, conditions, loads; due delayed calls
    static void ResumeEndOfFrame();
    static void Clear();  // drops everything (engine shutdown, tests)

private:
    struct Entry {
        unsigned long id;
        std::string name;
        Ref<Component> owner;
        Routine::Handle root;
        bool running = false;  // inside one of its steps right now
        bool stopped = false;  // asked to stop while running: freed when the step ends
    };
    struct Delayed {
        Ref<Component> owner;
        std::string method;
        double due;
        double repeat;
        bool cancelled = false;
    };
    static bool Ready(const Wait& wait, bool endOfFrame);
    static void ResumeReady(bool endOfFrame);
    static bool Live(const Entry& entry) { return entry.root && !entry.stopped; }
    static void RunStep(Entry& entry);  // one step; frees the routine when it ends or was stopped
    static bool Advance(Entry& entry);  // false when the routine has ended or was stopped
    static void StopEntry(Entry& entry);
    static void Destroy(Entry& entry);
    static void Sweep();

    // Held by pointer: a routine may start others (growing the list) in the middle of its step.
    static inline std::vector<std::unique_ptr<Entry>> entries_;
    static inline std::vector<Delayed> delayed_;
    static inline unsigned long nextId_ = 1;
};

}  // namespace platform
