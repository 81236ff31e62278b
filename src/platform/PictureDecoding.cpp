/*
 * Runs picture jobs on a few worker threads, which the first Start creates. A job goes into a
 * queue, is taken out by a worker or by a caller in Wait, is run without the lock held, and is
 * then marked done. One mutex guards the queue, the running count and the stop flag. The release
 * store to `done` pairs with the acquire load, so whoever sees it true also sees the finished
 * pixels.
 */
#include "platform/PictureDecoding.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace platform {
namespace {

struct Decoders {
    std::mutex mutex;
    std::condition_variable wake;      // a job was queued, or the threads should stop
    std::condition_variable finished;  // a job has run
    std::deque<std::shared_ptr<PictureDecoding::Job>> queue;
    std::size_t running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    // A process that ends without Shutdown still joins its threads.
    ~Decoders() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            // Makes a second call harmless, such as the destructor's after Shutdown.
            if (threads.empty()) return;
            stopping = true;
        }
        wake.notify_all();
        // Joined without the lock, which the workers need to finish. Clearing the list and the
        // flag afterwards lets a later Start create threads again.
        for (std::thread& t : threads) t.join();
        std::lock_guard lock(mutex);
        threads.clear();
        stopping = false;
    }
};

Decoders& PictureWorkers() {
    static Decoders decoders;
    return decoders;
}

// No exception leaves this function: one escaping a worker would end the process. A failed job
// ends with empty pixels and is still marked done by the caller, so nobody waits for it forever.
void Run(PictureDecoding::Job& job) {
    try {
        job.pixels = job.decode();
    } catch (const std::exception& e) {
        Log::Warning(std::string("PictureDecoding: a picture could not be decoded: ") + e.what());
        job.pixels.clear();
    } catch (...) {
        Log::Warning("PictureDecoding: a picture could not be decoded");
        job.pixels.clear();
    }
    // Frees whatever the function captured, even if the job itself is kept for long.
    job.decode = nullptr;
}

void Loop() {
    Decoders& d = PictureWorkers();
    std::unique_lock lock(d.mutex);
    for (;;) {
        d.wake.wait(lock, [&] { return d.stopping || !d.queue.empty(); });
        // Tests the queue and not the flag, so jobs still queued at a stop are run before the
        // threads end.
        if (d.queue.empty()) {
            // SDL keeps per-thread state (its error text) for threads it did not start.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<PictureDecoding::Job> job = std::move(d.queue.front());
        d.queue.pop_front();
        ++d.running;
        lock.unlock();
        Run(*job);
        lock.lock();
        // Set under the lock, so a thread in Wait cannot check it, find it false and then miss the
        // notification.
        job->done.store(true, std::memory_order_release);
        --d.running;
        d.finished.notify_all();
    }
}

}  // namespace

std::shared_ptr<PictureDecoding::Job> PictureDecoding::Start(std::function<std::vector<std::uint8_t>()> decode) {
    auto job = std::make_shared<Job>();
    job->decode = std::move(decode);
    Decoders& d = PictureWorkers();
    {
        std::lock_guard lock(d.mutex);
        if (d.threads.empty())
            for (int i = 0; i < kThreads; ++i) d.threads.emplace_back(Loop);
        d.queue.push_back(job);
    }
    d.wake.notify_one();
    return job;
}

void PictureDecoding::Wait(Job& job) {
    if (job.done.load(std::memory_order_acquire)) return;
    Decoders& d = PictureWorkers();
    std::unique_lock lock(d.mutex);
    // A job still queued is run here rather than waited for behind the others.
    for (auto it = d.queue.begin(); it != d.queue.end(); ++it)
        if (it->get() == &job) {
            std::shared_ptr<Job> mine = std::move(*it);
            d.queue.erase(it);
            lock.unlock();
            Run(*mine);
            mine->done.store(true, std::memory_order_release);
            return;
        }
    // Not in the queue, so a worker has already taken it. Each finished job wakes every waiter,
    // and the condition picks out the right one.
    d.finished.wait(lock, [&] { return job.done.load(std::memory_order_acquire); });
}

std::size_t PictureDecoding::pending() {
    Decoders& d = PictureWorkers();
    std::lock_guard lock(d.mutex);
    return d.queue.size() + d.running;
}

void PictureDecoding::Shutdown() { PictureWorkers().Stop(); }

}  // namespace platform
