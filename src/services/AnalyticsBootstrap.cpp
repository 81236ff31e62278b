#include "services/AnalyticsBootstrap.h"

#include <exception>
#include <memory>

#include "platform/Log.h"
#include "platform/sdk/Sdk.h"
#include "services/CheckInternetConnectivity_CB.h"

namespace lacquerly {
namespace {

// Above this reply time the network is too slow to start analytics on.
constexpr int kSlowPingMs = 69;
constexpr float kRetryDelaySeconds = 60.0f;

}  // namespace

void AnalyticsBootstrap::RegisterMethods() {
    Method("InitializeAnalytics", &AnalyticsBootstrap::InitializeAnalytics);
    Method("CheckInternetThenCall", &AnalyticsBootstrap::CheckInternetThenCall);
}

void AnalyticsBootstrap::Awake() { _Instance = this; }

void AnalyticsBootstrap::Start() { InitializeAnalytics(); }

void AnalyticsBootstrap::InitializeAnalytics() {
    std::shared_ptr<platform::AnalyticsSdk> sdk = platform::Sdk::analytics();
    // The continuation runs on the SDK's thread: it holds the SDK weakly and touches only it and the log.
    std::weak_ptr<platform::AnalyticsSdk> weakSdk = sdk;
    try {
        sdk->CheckAndFixDependenciesAsync([weakSdk](platform::DependencyStatus) {
            platform::Log::Info("Enabling analytics collection");
            if (auto live = weakSdk.lock()) live->SetAnalyticsCollectionEnabled(true);
        });
    } catch (const std::exception& error) {
        platform::Log::Info(error.what());
    }
}

void AnalyticsBootstrap::CheckInternetThenCall() {
    if (!platform::Sdk::network().internetReachable()) return;
    CheckInternetConnectivity_CB* probe = CheckInternetConnectivity_CB::_instance.get();
    if (!probe) {
        platform::Log::Warning("AnalyticsBootstrap: no CheckInternetConnectivity_CB in the game; no probe");
        return;
    }
    platform::Ref<AnalyticsBootstrap> self(this);
    probe->CheckInternetConnection([self](bool connection, const platform::Ping& ping) {
        if (AnalyticsBootstrap* live = self.get()) live->AfterCheckInternet(connection, ping);
    });
}

void AnalyticsBootstrap::AfterCheckInternet(bool, const platform::Ping& ping) {
    // A ping that did not finish has time -1 and starts analytics at once.
    if (ping.time() > kSlowPingMs) {
        StartCoroutine(RetryAfterAMinute(), "RetryAfterAMinute");
    } else {
        InitializeAnalytics();
    }
}

platform::Routine AnalyticsBootstrap::RetryAfterAMinute() {
    co_await platform::WaitForSecondsRealtime(kRetryDelaySeconds);
    CheckInternetThenCall();
}

}  // namespace lacquerly
