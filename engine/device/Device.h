// Application and device identity: version, identifier, product name and the stable device id.
// The device id keys the save scrambling and names the analytics user; never log it.
#pragma once
#include <string>

namespace eng::device {

std::string AppVersion();     // "1.0.0", from the build
std::string AppIdentifier();  // "com.korvane.game"
std::string ProductName();    // "Korvane"
// The machine's product name as its firmware reports it (free text: any byte may appear), else
// "Linux desktop".
std::string DeviceModel();

// KORVANE_DEVICE_ID when set; otherwise HMAC-SHA-256 of /etc/machine-id keyed for this app, as
// hex (the raw machine id is confidential and never leaves this function). Empty when the
// machine has no id: callers needing a key fall back to their own setting.
std::string DeviceId();

}  // namespace eng::device
