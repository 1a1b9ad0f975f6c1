// Reachability from the interface list (getifaddrs).
#include "engine/device/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace eng::device {

// Walks the getifaddrs list for an entry that has an address, is up and is not loopback; a failed
// query counts as no network.
bool HasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up;
}

}  // namespace eng::device
