#pragma once
// The connectivity probe: a timed ping to the probe address, its result handed to a callback.
//
// Rules:
// - Connected means: the ping finished within `timeOut` and its reply came in at most
//   119 ms. A ping that ended without a reply (no address set, pings not allowed) is not
//   connected; with no address set that is known at once.
// - One probe at a time: a call while one runs is dropped, and its callback never called.
// - Time is counted in frames: each check adds the last frame's duration to `tempTime`,
//   then waits 0.05 s before looking again.
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/sdk/Network.h"

namespace lacquerly {

class CheckInternetConnectivity_CB : public platform::Component {
public:
    using Callback = std::function<void(bool connected, const platform::Ping& ping)>;

    static inline platform::Ref<CheckInternetConnectivity_CB> _instance;  // the first one created
    float timeOut = 1.0f;                                                 // seconds allowed for the ping
    float tempTime = 0.0f;                                                // seconds counted so far for the running ping
    bool busy = false;                                                    // a probe is running
    std::string probeAddress;                                             // numeric IPv4; empty: never connected

    void Awake() override;

    void CheckInternetConnection(Callback callback);

private:
    platform::Routine PingRoutine(Callback callback);
    void Finish(const Callback& callback, const platform::Ping& ping);
};

}  // namespace lacquerly
