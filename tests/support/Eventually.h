#pragma once
// Waiting for something another thread does, bounded.
#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Checks `condition` every few milliseconds until it holds (true) or `limit` has passed (false).
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
