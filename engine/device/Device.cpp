// Device identity on Linux.
#include "engine/device/Device.h"

#include <cstdlib>
#include <mutex>

#include "engine/device/Files.h"
#include "engine/device/Sha256.h"

#ifndef KORVANE_VERSION
// Supplies the application's fixed names and a stable id for the machine. DeviceId looks at
// KORVANE_DEVICE_ID on each call and otherwise returns a value derived once per process from
// /etc/machine-id.
#define KORVANE_VERSION "0.0.0"
#endif

namespace eng::device {

std::string AppVersion() { return KORVANE_VERSION; }
std::string AppIdentifier() { return "com.korvane.game"; }
std::string ProductName() { return "Korvane"; }

std::string DeviceModel() {
    std::string name;
    if (file::Read("/sys/class/dmi/id/product_name", name, 256).ok)
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
            name.pop_back();
    return name.empty() ? "Linux desktop" : name;
}

std::string DeviceId() {
    // Not cached: the environment is the override tests and CI use, and reading it is cheap.
    if (const char* env = std::getenv("KORVANE_DEVICE_ID"); env && *env) return env;
    static std::once_flag once;
    static std::string derived;
    // Concurrent first callers wait here until one has derived the id. An unreadable or blank file
    // leaves derived empty, and it is not tried again in this process.
    std::call_once(once, [] {
        std::string raw;
        if (!file::Read("/etc/machine-id", raw, 4096).ok) return;
        while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r' || raw.back() == ' ')) raw.pop_back();
        if (raw.empty()) return;
        derived = ToHex(HmacSha256(raw, AppIdentifier()));
    });
    return derived;
}

}  // namespace eng::device
