#pragma once
// Starts the analytics SDK when its scene starts: the dependency check, then collection.
// CheckInternetThenCall is the same start gated on a quick ping; the game does not call it.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/sdk/Network.h"

namespace lacquerly {

class AnalyticsBootstrap : public platform::Component {
public:
    static inline platform::Ref<AnalyticsBootstrap> _Instance;  // the last one created

    void RegisterMethods() override;
    void Awake() override;
    void Start() override;

    // The dependency check; whatever it reports, collection is enabled on the SDK's thread.
    void InitializeAnalytics();
    // Pings first; a slow answer waits a minute of real time and tries again.
    void CheckInternetThenCall();
    void AfterCheckInternet(bool connection, const platform::Ping& ping);

private:
    platform::Routine RetryAfterAMinute();
};

}  // namespace lacquerly
