#pragma once
// Step routines: C++20 coroutines that the engine resumes after a wait.
//
//   Routine Timer() {
//       co_await WaitForSeconds(3.0f);     // scaled time
//       co_await NextFrame();
//       co_await EndOfFrame();             // after this frame has been rendered
//       co_await WaitUntil([&] { return ready; });
//       co_await WaitLoad(operation);      // a background scene load
//       co_await OtherRoutine();           // runs a nested routine to its end
//   }
//
// Rules:
// - A started routine runs at once up to its first wait (so a routine without waits finishes
//   inside StartCoroutine).
// - Routines belong to a component: they stop when it is destroyed or its object deactivated.
// - Where in the frame they resume is written in Engine::RunFrame.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AsyncOperation;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Load };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;                      // Seconds / RealSeconds: absolute time
    long frame = 0;                        // frame in which the wait began
    std::function<bool()> condition;       // Until
    std::shared_ptr<AsyncOperation> load;  // Load
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // nested routine being awaited
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// The awaitable shared by every wait: it records the wait in the routine's promise.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitLoad(std::shared_ptr<AsyncOperation> operation);

// A running routine, as StartCoroutine returns it. Empty handles are ignored by StopCoroutine.
struct RoutineHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace platform
