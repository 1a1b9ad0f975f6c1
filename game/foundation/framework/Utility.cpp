// Utility: countdown text, version numbers, cached device values.
#include "foundation/framework/Utility.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/device/DataFolder.h"
#include "engine/device/Device.h"
#include "engine/device/Network.h"

// Turns a countdown into text and a dotted version into an int, and keeps the device values in
// static fields filled on first request. An empty string or a negative number marks a value as not
// yet read, so after ResetCaches the next getter asks the device again.
std::string Utility::TimeFormat(float time) {
    // 3661.2 seconds round up to 3662 and give "01:01:02".
    long long n = static_cast<long long>(std::ceil(time));
    long long hours = n / 3600;
    long long minutes = (n % 3600) / 60;
    long long seconds = n - 3600 * hours - 60 * minutes;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buf;
}

std::string Utility::GetUDID() {
    if (sDeviceUDID.empty()) sDeviceUDID = eng::device::DeviceId();
    return sDeviceUDID;
}

std::string Utility::GetSavePath() {
    if (sSavePath.empty()) {
        sSavePath = eng::DataFolder();
        // No data folder stays empty: never the file-system root.
        if (!sSavePath.empty() && sSavePath.back() != '/') sSavePath += '/';
    }
    return sSavePath;
}

int Utility::ParseVersionNumber(const std::string& version) {
    std::vector<std::string> parts;
    std::stringstream ss(version);
    std::string p;
    while (std::getline(ss, p, '.')) parts.push_back(p);
    int result = 0, weight = 1;
    // Runs from the last part, whose weight is 1: "1.2.3" gives 3 + 20 + 100. A part that does not
    // start with a number makes stoi throw, which GetVersionNumber catches.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        result += std::stoi(*it) * weight;
        weight *= 10;
    }
    return result;
}

int Utility::GetVersionNumber() {
    if (sVersionNumber >= 0) return sVersionNumber;
    try {
        sVersionNumber = ParseVersionNumber(eng::device::AppVersion());
    } catch (const std::exception&) {
        sVersionNumber = 0;  // a version that is not dotted numbers counts as 0
    }
    return sVersionNumber;
}

bool Utility::HasInternet() { return eng::device::HasNetwork(); }

eng::Routine Utility::CRDelayFunction(float time, std::function<void()> callback) {
    co_await eng::WaitForSeconds(time);
    if (callback) callback();
}

void Utility::ResetCaches() {
    sVersionNumber = -1;
    sDeviceUDID.clear();
    sSavePath.clear();
}
