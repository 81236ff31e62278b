#pragma once
// A real ping, on the desktop and on Android alike (plain sockets, nothing above Android's
// API 21): one ICMP echo request to a numeric IPv4 address through an unprivileged
// datagram ICMP socket, the reply awaited on a worker thread.
//
// Rules:
// - Where the system does not allow such sockets (Linux: net.ipv4.ping_group_range), or the
//   address is empty or not a numeric IPv4 address, the ping is done at once with time -1:
//   the caller reads that as "not connected". Nothing is ever sent to any other address.
// - The reply time is measured with `clock` (tests inject one), truncated to milliseconds.
// - Without a reply the worker gives up after `giveUpAfter` (done, time -1); dropping the
//   ping wakes and ends the worker at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/sdk/Network.h"

namespace platform {

class IcmpPing : public Ping {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit IcmpPing(std::string address, Clock clock = {},
                      std::chrono::milliseconds giveUpAfter = std::chrono::seconds(5));
    ~IcmpPing() override;
    IcmpPing(const IcmpPing&) = delete;
    IcmpPing& operator=(const IcmpPing&) = delete;

    bool isDone() const override { return done_; }
    int time() const override { return time_; }
    const std::string& ip() const override { return address_; }

    // Whether this system lets the game open datagram ICMP sockets.
    static bool SystemAllowsPings();

private:
    void AwaitReply(int socket, std::uint16_t sequence, std::chrono::steady_clock::time_point sentAt);
    void Finish(int milliseconds);

    std::string address_;
    Clock clock_;
    std::chrono::milliseconds giveUpAfter_;
    std::atomic<bool> done_{false};
    std::atomic<int> time_{-1};
    int wake_[2] = {-1, -1};  // a byte here ends the wait early
    std::thread worker_;
};

}  // namespace platform
