/*
 * Runs one timed ping as a coroutine and reports it through a callback. CheckInternetConnection
 * claims `busy`, PingRoutine polls until the ping is done or the time is used up, and Finish turns
 * the outcome into true or false. Each probe counts from zero because Finish clears `tempTime`.
 */
#include "services/CheckInternetConnectivity_CB.h"

#include "platform/Time.h"
#include "platform/sdk/Sdk.h"

namespace lacquerly {
namespace {

constexpr int kQuickReplyMs = 119;
constexpr float kCheckEverySeconds = 0.05f;

// A reply time of -1 is no reply at all, not a quick one.
bool QuickReply(const platform::Ping& ping) { return ping.time() >= 0 && ping.time() <= kQuickReplyMs; }

}  // namespace

void CheckInternetConnectivity_CB::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetConnectivity_CB::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    StartCoroutine(PingRoutine(std::move(callback)), "PingRoutine");
}

platform::Routine CheckInternetConnectivity_CB::PingRoutine(Callback callback) {
    std::shared_ptr<platform::Ping> ping = platform::Sdk::network().StartPing(probeAddress);
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += platform::Time::deltaTime();
        co_await platform::WaitForSeconds(kCheckEverySeconds);
    }
    Finish(callback, *ping);
}

void CheckInternetConnectivity_CB::Finish(const Callback& callback, const platform::Ping& ping) {
    // The count is copied and the state cleared before the callback runs, so the callback may
    // itself start the next probe.
    const float counted = tempTime;
    busy = false;
    tempTime = 0.0f;
    if (!callback) return;
    if (counted >= timeOut) {
        callback(false, ping);
    } else {
        callback(QuickReply(ping), ping);
    }
}

}  // namespace lacquerly
