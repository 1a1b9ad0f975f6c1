// Reading the ad network's knobs.
#include "engine/sdk/AdSettings.h"

#include <set>

#include "engine/core/Log.h"

namespace eng::sdk {
namespace {
// Reads a JSON object into ad network options, one knob at a time, over defaults the caller passes
// in. Each reader returns early when its key is absent and writes its output only after the value
// has passed its checks, so a refused value costs that knob alone and the rest are still read.
// UnitKnobs repeats the pattern for the object of one ad kind, with a prefix that makes warnings
// name the full path, such as ads.banner.fill_rate.
constexpr double kMaxSeconds = 3600;

void Bad(const std::string& where, const std::string& knob, const char* why) {
    log::Warning(where, ": ads.", knob, " ", why, ": its default is used");
}

void Seconds(const Json& j, const char* key, const std::string& where, const std::string& prefix, double& out,
             double min = 0) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    // Both ends are inclusive: with the default min of 0, 0 and 3600 pass while -1 and 3601 are
    // refused. The lower test is a negated >= so that NaN fails it too.
    if (!v.is_number() || !(v.get<double>() >= min) || v.get<double>() > kMaxSeconds)
        return Bad(where, prefix + key, "is not a number of seconds in range");
    out = v.get<double>();
}

void Flag(const Json& j, const char* key, const std::string& where, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) return Bad(where, key, "is not true or false");
    out = j[key].get<bool>();
}

// A list of two words, e.g. "fill"/"nofill": true for `yes`.
void Script(const Json& j, const char* key, const char* yes, const char* no, const std::string& where,
            const std::string& prefix, std::vector<bool>& out) {
    if (!j.contains(key)) return;
    std::vector<bool> script;
    bool ok = j[key].is_array();
    // A value that isn't a list is replaced by an empty array, so the loop body doesn't run and
    // the warning below follows.
    for (const Json& v : ok ? j[key] : Json::array()) {
        // Once ok is false it stays false. For "fill"/"nofill", ["fill", "maybe", "nofill"] stores
        // true, fails at the second word and skips the third; the whole list is then refused. An
        // empty list passes and replaces the default script with an empty one.
        ok = ok && v.is_string() && (v.get<std::string>() == yes || v.get<std::string>() == no);
        if (ok) script.push_back(v.get<std::string>() == yes);
    }
    if (!ok)
        return Bad(where, prefix + key,
                   (std::string("is not a list of \"") + yes + "\" and \"" + no + "\"").c_str());
    out = std::move(script);
}

void Unknown(const Json& j, const std::set<std::string>& known, const std::string& where,
             const std::string& prefix) {
    for (auto& [k, v] : j.items())
        if (!known.count(k)) log::Warning(where, ": ads.", prefix, k, " is not a knob of the ad network");
}

void UnitKnobs(const Json& j, const std::string& where, const std::string& prefix, AdUnitOptions& u) {
    if (!j.is_object()) return Bad(where, prefix, "is not an object");
    Seconds(j, "load_seconds", where, prefix + ".", u.loadSeconds);
    if (j.contains("fill_rate")) {
        const Json& v = j["fill_rate"];
        if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 1)
            Bad(where, prefix + ".fill_rate", "is not a number from 0 to 1");
        else
            u.fillRate = v.get<double>();
    }
    Script(j, "fill_script", "fill", "nofill", where, prefix + ".", u.fillScript);
    Script(j, "display_fail_script", "fail", "ok", where, prefix + ".", u.displayFailScript);
    // This set has to match the keys read above: a knob read but not listed would take effect and
    // still be logged as unknown.
    Unknown(j, {"load_seconds", "fill_rate", "fill_script", "display_fail_script"}, where, prefix + ".");
}
}  // namespace

AdNetworkOptions AdOptionsFromJson(const Json& ads, const std::string& where, AdNetworkOptions o) {
    if (ads.is_null()) return o;
    if (!ads.is_object()) {
        log::Warning(where, ": ads is not an object: the defaults are used");
        return o;
    }
    Seconds(ads, "init_delay", where, "", o.initDelay);
    if (ads.contains("init")) {
        const Json& v = ads["init"];
        // Comparing the JSON value with text is false for any other type, so a number or a boolean
        // ends in the warning without a separate type check.
        if (v == "ok" || v == "never")
            o.initNever = v == "never";
        else
            Bad(where, "init", "is not \"ok\" or \"never\"");
    }
    if (ads.contains("seed")) {
        // The second test takes a non-negative integer stored as signed, which can happen when the
        // Json was built in code instead of parsed.
        if (ads["seed"].is_number_unsigned() ||
            (ads["seed"].is_number_integer() && ads["seed"].get<int64_t>() >= 0))
            o.seed = ads["seed"].get<uint64_t>();
        else
            Bad(where, "seed", "is not a whole number from 0");
    }
    // The kind's name serves both as the key looked up and as the prefix in warnings.
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
        if (ads.contains(AdKindName(k))) UnitKnobs(ads[AdKindName(k)], where, AdKindName(k), o.For(k));
    Seconds(ads, "video_seconds", where, "", o.videoSeconds);
    Seconds(ads, "interstitial_close_after", where, "", o.interstitialCloseAfter);
    // The lower bound is -1 here, so a file can write a negative value over a default of 0 or
    // more.
    Seconds(ads, "auto_close_after", where, "", o.autoCloseAfter, -1);
    Flag(ads, "auto_complete", where, o.autoComplete);
    Unknown(ads,
            {"init_delay", "init", "seed", "banner", "interstitial", "rewarded", "video_seconds",
             "interstitial_close_after", "auto_close_after", "auto_complete"},
            where, "");
    return o;
}

}  // namespace eng::sdk
