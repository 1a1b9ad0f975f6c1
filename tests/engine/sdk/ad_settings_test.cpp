// The ad network's knobs from the settings file: every knob read, bad ones keep their defaults.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/AdSettings.h"

using namespace eng::sdk;
using eng::Json;

TEST(AdSettings, ReadsEveryKnob) {
    Json j = Json::parse(R"({"init_delay": 0, "init": "never", "seed": 42,
        "banner": {"load_seconds": 2, "fill_rate": 0.25},
        "interstitial": {"fill_script": ["nofill", "fill"], "display_fail_script": ["fail", "ok"]},
        "rewarded": {"fill_rate": 0},
        "video_seconds": 4, "interstitial_close_after": 0, "auto_close_after": 0.5, "auto_complete": false})");
    AdNetworkOptions o = AdOptionsFromJson(j, "test");
    EXPECT_EQ(o.initDelay, 0);
    EXPECT_TRUE(o.initNever);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.banner.loadSeconds, 2);
    EXPECT_EQ(o.banner.fillRate, 0.25);
    // In a fill script "fill" becomes true and "nofill" false.
    EXPECT_EQ(o.interstitial.fillScript, (std::vector<bool>{false, true}));
    // Here true means failure: "fail" becomes true and "ok" false, the reverse sense of the fill
    // script.
    EXPECT_EQ(o.interstitial.displayFailScript, (std::vector<bool>{true, false}));
    // The interstitial section names no load time, so it keeps the default and does not take the
    // banner's 2.
    EXPECT_EQ(o.interstitial.loadSeconds, AdUnitOptions{}.loadSeconds);
    EXPECT_EQ(o.rewarded.fillRate, 0);
    EXPECT_EQ(o.videoSeconds, 4);
    EXPECT_EQ(o.interstitialCloseAfter, 0);
    EXPECT_EQ(o.autoCloseAfter, 0.5);
    EXPECT_FALSE(o.autoComplete);
}

TEST(AdSettings, BadKnobsKeepTheirDefaultsAndAreLogged) {
    // Each text holds exactly one thing to refuse: a value out of range, a wrong type, an unknown
    // word or key, or a root that is not an object.
    const char* cases[] = {
        R"({"init_delay": -1})",
        R"({"init": "soon"})",
        R"({"seed": -3})",
        R"({"banner": {"fill_rate": 1.5}})",
        R"({"rewarded": {"load_seconds": "fast"}})",
        R"({"interstitial": {"fill_script": ["fill", "maybe"]}})",
        R"({"video_seconds": 1e9})",
        R"({"auto_complete": 1})",
        R"({"volume": 3})",
        R"([1, 2])",
    };
    AdNetworkOptions base;
    base.autoCloseAfter = 1;  // an unattended run's default survives a bad file
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The log counts over the whole run, so only the difference belongs to this case.
        int warnings = eng::log::Count(eng::log::Level::Warning);
        AdNetworkOptions o = AdOptionsFromJson(Json::parse(text), "test", base);
        EXPECT_EQ(eng::log::Count(eng::log::Level::Warning), warnings + 1);
        // All these knobs are checked for every text, so a bad one can neither get through nor
        // disturb its neighbours.
        EXPECT_EQ(o.initDelay, base.initDelay);
        EXPECT_EQ(o.initNever, false);
        EXPECT_EQ(o.seed, base.seed);
        EXPECT_EQ(o.banner.fillRate, 1);
        EXPECT_EQ(o.rewarded.loadSeconds, base.rewarded.loadSeconds);
        // One unknown word discards the whole script: ["fill", "maybe"] leaves it empty and does
        // not keep the first entry.
        EXPECT_TRUE(o.interstitial.fillScript.empty());
        EXPECT_EQ(o.videoSeconds, base.videoSeconds);
        EXPECT_TRUE(o.autoComplete);
        EXPECT_EQ(o.autoCloseAfter, 1);
    }
}
