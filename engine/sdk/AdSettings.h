// The offline ad network's knobs as the settings file writes them (its "ads" section):
//   {"init_delay": 0.5, "init": "ok" | "never", "seed": 1,
//    "banner" | "interstitial" | "rewarded": {"load_seconds": 1.5, "fill_rate": 1.0,
//        "fill_script": ["nofill", "fill"], "display_fail_script": ["fail", "ok"]},
//    "video_seconds": 10, "interstitial_close_after": 3,
//    "auto_close_after": 1, "auto_complete": true}
// A knob of the wrong type or range keeps its default and is logged; unknown keys are logged.
#pragma once
#include <string>

#include "engine/assets/Json.h"
#include "engine/sdk/AdNetwork.h"

namespace eng::sdk {

// `base` holds the defaults; `where` names the source in log lines.
AdNetworkOptions AdOptionsFromJson(const Json& ads, const std::string& where, AdNetworkOptions base = {});

}  // namespace eng::sdk
