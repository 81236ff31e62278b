#pragma once
// The analytics SDK of the desktop build: nothing is collected or sent. The dependency check
// completes on a worker thread of its own, as the phone's SDK does, and reports every
// dependency available; enabling collection only records that it is on.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/Analytics.h"

namespace platform {

class DesktopAnalytics : public AnalyticsSdk {
public:
    DesktopAnalytics() = default;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;
    // Waits for the checks still running.
    ~DesktopAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }

    bool collectionEnabled() const { return collectionEnabled_; }

private:
    std::atomic<bool> collectionEnabled_{false};
    std::mutex mutex_;
    std::vector<std::thread> checks_;
};

}  // namespace platform
