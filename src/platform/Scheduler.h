#pragma once
// Runs step routines and delayed calls for every component. The engine calls the two
// resume phases at their places in the frame (see Engine::RunFrame).
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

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
    static void ResumeAfterUpdate();   // next-frame, seconds, conditions, loads; due delayed calls
    static void ResumeEndOfFrame();
    static void Clear();               // drops everything (engine shutdown, tests)

private:
    struct Entry {
        unsigned long id;
        std::string name;
        Ref<Component> owner;
        Routine::Handle root;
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
    static bool Advance(Entry& entry);   // false when the routine has ended
    static void Destroy(Entry& entry);
    static void Sweep();

    static inline std::vector<Entry> entries_;
    static inline std::vector<Delayed> delayed_;
    static inline unsigned long nextId_ = 1;
};

}  // namespace engine
