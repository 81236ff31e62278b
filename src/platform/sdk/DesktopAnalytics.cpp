#include "platform/sdk/DesktopAnalytics.h"

namespace platform {

DesktopAnalytics::~DesktopAnalytics() {
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(checks_);
    }
    for (std::thread& check : running) {
        // The last owner may let go of the SDK inside a continuation, on the check's own thread.
        if (check.get_id() == std::this_thread::get_id()) {
            check.detach();
        } else {
            check.join();
        }
    }
}

void DesktopAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted) {
    std::lock_guard<std::mutex> lock(mutex_);
    checks_.emplace_back([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted(DependencyStatus::Available);
    });
}

}  // namespace platform
