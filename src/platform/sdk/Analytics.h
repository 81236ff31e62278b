#pragma once
// The analytics SDK as the game sees it: an asynchronous check (and fix) of what the SDK
// depends on, and the switch that turns collection on.
//
// Rules:
// - CheckAndFixDependenciesAsync may throw when the check cannot even start; otherwise it
//   returns at once and calls `onCompleted` exactly once, on a thread of the SDK's own (not
//   the main thread). The continuation must touch nothing but the SDK and the log.
// - SetAnalyticsCollectionEnabled may be called from any thread.
#include <functional>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace platform
