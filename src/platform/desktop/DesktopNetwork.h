#pragma once
// The desktop's network: the system's interfaces tell whether there is one (getifaddrs,
// which Android has only from API 24: Android asks its Java side, AndroidNetwork), pings
// are real ones (IcmpPing).
#include "platform/sdk/Network.h"

namespace platform {

class DesktopNetwork final : public NetworkService {
public:
    // True when an interface other than the loopback is up and running with an IPv4 or
    // IPv6 address.
    bool internetReachable() override;
    std::shared_ptr<Ping> StartPing(const std::string& address) override;
};

}  // namespace platform
