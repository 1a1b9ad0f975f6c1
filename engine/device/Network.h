// Network reachability: true when any non-loopback interface is up.
#pragma once

namespace eng::device {

bool HasNetwork();

}  // namespace eng::device
