#include "platform/BackgroundWork.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace platform {
namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;  // a job was posted, or the thread should stop
    std::condition_variable idle;  // the queue ran dry
    std::deque<std::function<void()>> jobs;
    bool running = false;  // a job is being run right now
    bool stopping = false;
    std::thread thread;
    std::thread::id threadId;

    // A process that ends without Shutdown still finishes what it was writing.
    ~Worker() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
};

Worker& W() {
    static Worker worker;
    return worker;
}

void RunJob(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Log::Warning(std::string("BackgroundWork: a job failed: ") + e.what());
    } catch (...) {
        Log::Warning("BackgroundWork: a job failed");
    }
}

void Loop() {
    Worker& w = W();
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.stopping || !w.jobs.empty(); });
        if (w.jobs.empty()) {
            // SDL keeps per-thread state (its error text) for threads it did not start.
            SDL_TLSCleanup();
            return;  // stopping, and nothing left
        }
        std::function<void()> job = std::move(w.jobs.front());
        w.jobs.pop_front();
        w.running = true;
        lock.unlock();
        RunJob(job);
        lock.lock();
        w.running = false;
        if (w.jobs.empty()) w.idle.notify_all();
    }
}

}  // namespace

void BackgroundWork::Post(std::function<void()> job) {
    Worker& w = W();
    std::lock_guard lock(w.mutex);
    if (!w.thread.joinable()) {
        w.stopping = false;
        w.thread = std::thread(Loop);
        w.threadId = w.thread.get_id();
    }
    w.jobs.push_back(std::move(job));
    w.wake.notify_one();
}

void BackgroundWork::Flush() {
    Worker& w = W();
    if (OnWorker()) return;  // a job waiting for the queue would wait for itself
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&] { return w.jobs.empty() && !w.running; });
}

void BackgroundWork::Shutdown() {
    Worker& w = W();
    {
        std::lock_guard lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stopping = true;
        w.wake.notify_one();
    }
    w.thread.join();
    std::lock_guard lock(w.mutex);
    w.thread = std::thread();
    w.threadId = {};
}

bool BackgroundWork::OnWorker() {
    Worker& w = W();
    std::lock_guard lock(w.mutex);
    return w.thread.joinable() && std::this_thread::get_id() == w.threadId;
}

}  // namespace platform
