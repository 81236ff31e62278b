#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests: one thread, one connection at a time,
// every request answered with the current reply (status, body, and a delay before it).
// Stopping interrupts a delay at once, so no test waits out a slow answer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace lacquerly::servicestest {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::chrono::milliseconds delay{0};
    };

    LoopbackHttpServer();   // listens on a free port of 127.0.0.1
    ~LoopbackHttpServer();  // stops and joins
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void SetReply(Reply reply);
    std::string url(const std::string& path = "/config.json") const;
    int port() const { return port_; }
    int requestCount() const { return requests_; }
    bool listening() const { return listenFd_ >= 0; }

    // A URL of 127.0.0.1 on which nothing listens: a server that is down.
    static std::string UnusedUrl();

private:
    void Serve();
    void Answer(int connection);
    bool Pause(std::chrono::milliseconds delay);  // false when stopped meanwhile

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    Reply reply_;
    std::thread thread_;
};

}  // namespace lacquerly::servicestest
