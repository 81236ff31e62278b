/*
 * Reachability holds only for the exact text "yes", so a failed call, read as empty text, means no
 * network.
 */
#include "platform/android/AndroidNetwork.h"

#include "platform/sdk/IcmpPing.h"

namespace platform {

bool AndroidNetwork::internetReachable() {
    if (!bridge_) return false;
    return bridge_->StringValue(bridge_->CallStaticObject(kProbeClass, "internetReachable", {})) == "yes";
}

std::shared_ptr<Ping> AndroidNetwork::StartPing(const std::string& address) {
    return std::make_shared<IcmpPing>(address);
}

}  // namespace platform
