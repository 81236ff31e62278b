/*
 * Judges the network by the local interfaces alone, sending nothing, and gives each ping an
 * IcmpPing of its own.
 */
#include "platform/desktop/DesktopNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/sdk/IcmpPing.h"

namespace platform {

bool DesktopNetwork::internetReachable() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next) {
        // An entry may have no address at all, so null is tested before the family is read.
        if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6)) continue;
        const unsigned flags = i->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return reachable;
}

std::shared_ptr<Ping> DesktopNetwork::StartPing(const std::string& address) {
    return std::make_shared<IcmpPing>(address);
}

}  // namespace platform
