#pragma once
// Android's network: whether there is one comes from the Java side
// (com.lacquerly.game.NetworkProbe, the interfaces as java.net.NetworkInterface sees them:
// no permission needed, and getifaddrs is not in Android before API 24); pings are the
// same real ones as on the desktop (IcmpPing: Android lets apps open datagram ICMP sockets).
//
// Rules: those of NetworkService. Without a bridge, or when the Java side fails, there is
// no network: the game then skips what needs one.
#include <memory>

#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/Network.h"

namespace platform {

class AndroidNetwork final : public NetworkService {
public:
    static constexpr const char* kProbeClass = "com.lacquerly.game.NetworkProbe";

    explicit AndroidNetwork(std::shared_ptr<AndroidBridge> bridge) : bridge_(std::move(bridge)) {}
    bool internetReachable() override;
    std::shared_ptr<Ping> StartPing(const std::string& address) override;

private:
    std::shared_ptr<AndroidBridge> bridge_;
};

}  // namespace platform
