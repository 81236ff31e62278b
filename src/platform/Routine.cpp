/*
 * Each co_await here leaves either a Wait or a nested routine's handle in the awaiting coroutine's
 * promise, for the scheduler to act on. Timed waits store an absolute end time, so nothing counts
 * down. A Routine destroys the coroutine it holds unless release() has handed it on.
 */
#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing gives the handlers the exception's type; as none escapes, the coroutine still
    // reaches its final suspend and reads as done.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The nested routine belongs to the awaiting one from now on; the scheduler resumes the
    // innermost routine of a chain and returns to its parent when it ends.
    Handle child = release();
    // Clears the parent's previous wait, which otherwise stays in its promise beside the child.
    parent.promise().wait = {};
    // A plain handle: destroying the parent's frame does not destroy the child's.
    parent.promise().child = child;
}

namespace {
WaitAwaiter Make(WaitKind kind) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.frame = Time::frameCount();
    return a;
}
}  // namespace

WaitAwaiter WaitForSeconds(float seconds) {
    WaitAwaiter a = Make(WaitKind::Seconds);
    // At time 10, waiting 3 seconds stores 13.
    a.wait.until = Time::timeExact() + seconds;
    return a;
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitAwaiter a = Make(WaitKind::RealSeconds);
    a.wait.until = Time::unscaledTimeExact() + seconds;
    return a;
}

WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter a = Make(WaitKind::Until);
    a.wait.condition = std::move(condition);
    return a;
}

WaitAwaiter WaitLoad(std::shared_ptr<AsyncOperation> operation) {
    WaitAwaiter a = Make(WaitKind::Load);
    a.wait.load = std::move(operation);
    return a;
}

}  // namespace platform
