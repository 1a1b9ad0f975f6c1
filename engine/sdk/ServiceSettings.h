// The stand-ins' knobs, read once at start from the data folder's platform/services.json (an
// optional file; absent or unreadable means the defaults, with one log line):
//   {"startup": {"delay": 0.1, "status_script": ["Unavailable", "Available"]},
//    "remote":  {"delay": 0.3, "result_script": [{"status": "failure", "reason": "throttled",
//                                                 "throttle_seconds": 600}]},
//    "ads": {...}, "store": {...}}
// A knob of the wrong type or range keeps its default and is logged. "ads" and "store" are kept
// as written for the stand-ins that read them.
#pragma once
#include <string>

#include "engine/assets/Json.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/ServiceCore.h"

namespace eng::sdk {

struct ServiceSettings {
    ServiceCoreOptions startup;
    RemoteValuesOptions remote;
    Json ads = Json::object();
    Json store = Json::object();

    static ServiceSettings Load(const std::string& path);
    // `where` names the source in log lines.
    static ServiceSettings FromJson(const Json& j, const std::string& where);
};

}  // namespace eng::sdk
