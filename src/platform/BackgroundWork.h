#pragma once
// One worker thread for slow work the frame must not wait for (encoding and writing files).
//
// Rules:
// - Jobs run one at a time, in the order they were posted, on the same thread: a later job
//   sees everything an earlier one wrote.
// - A job must not touch scene objects or the game's state; it works on copies it owns and
//   on files. It may log (the log is thread-safe).
// - Flush() waits until every job posted so far has run: readers call it before they read
//   what a job writes. Shutdown() runs what is left and stops the thread (the engine calls
//   it when it shuts down); a later Post starts the thread again.
// - A job that throws is logged and dropped; the worker goes on with the next.
#include <functional>

namespace platform {

class BackgroundWork {
public:
    static void Post(std::function<void()> job);
    static void Flush();
    static void Shutdown();
    // True on the worker thread (for assertions in code that must not run there).
    static bool OnWorker();
};

}  // namespace platform
