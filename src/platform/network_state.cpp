/*
 * Reports a connection when getifaddrs lists an interface, other than loopback, that has an
 * address and is up and running; a failed call counts as offline.
 */
#include "platform/network_state.hpp"

#include <ifaddrs.h>
#include <net/if.h>

bool InterfaceNetworkState::connected() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* i = interfaces; i != nullptr && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = i->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return up;
}
