// Reading the stand-ins' settings file.
#include "engine/sdk/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"

namespace eng::sdk {
namespace {
// Load turns a settings file into a ServiceSettings, and FromJson does so for JSON already parsed.
// The result starts out with its defaults, and a delay or script is overwritten only after its
// input passed the checks, so one bad knob leaves the others intact. ReadDelay and ReadScript
// report a refusal through Bad. ReadScript takes the function that reads one item as an argument,
// which lets both scripts share its loop.
constexpr size_t kMaxSettingsBytes = 256u << 10;
constexpr double kMaxDelay = 600;

void Bad(const std::string& where, const std::string& knob, const char* why) {
    log::Warning(where, ": ", knob, " ", why, ": its default is used");
}

void ReadDelay(const Json& section, const std::string& where, const std::string& name, double& out) {
    if (!section.contains("delay")) return;
    const Json& v = section["delay"];
    // The type test comes first because get<double> throws on text. Writing !(x >= 0) refuses a
    // NaN as well, which x < 0 would let through; 0 and 600 themselves pass.
    if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > kMaxDelay)
        return Bad(where, name + ".delay", "is not a number of seconds from 0 to 600");
    out = v.get<double>();
}

// May leave `out` partly filled when it returns false; ReadScript then drops the item.
bool ReadOutcome(const Json& o, FetchOutcome& out) {
    if (!o.is_object() || !o.contains("status") || !o["status"].is_string()) return false;
    std::string status = o["status"].get<std::string>();
    if (status == "success")
        out.status = LastFetchStatus::Success;
    else if (status == "failure")
        out.status = LastFetchStatus::Failure;
    else if (status == "pending")
        out.status = LastFetchStatus::Pending;
    else
        return false;
    // The reason and throttle are looked at for a failure alone, so a success entry is accepted
    // whatever it has under those keys.
    if (out.status != LastFetchStatus::Failure) return true;
    std::string reason = "error";
    if (o.contains("reason")) {
        if (!o["reason"].is_string()) return false;
        reason = o["reason"].get<std::string>();
    }
    if (reason == "invalid")
        out.reason = FetchFailureReason::Invalid;
    else if (reason == "throttled")
        out.reason = FetchFailureReason::Throttled;
    else if (reason == "error")
        out.reason = FetchFailureReason::Error;
    else
        return false;
    if (o.contains("throttle_seconds")) {
        const Json& t = o["throttle_seconds"];
        if (!t.is_number() || !(t.get<double>() >= 0)) return false;
        out.throttleSeconds = t.get<double>();
    }
    return true;
}
}  // namespace

// Reads section[key], a list whose items `one` reads; the whole list or nothing.
template <class T, class ReadOne>
void ReadScript(const Json& section, const char* key, const std::string& where, const std::string& knob,
                const char* why, std::vector<T>& out, ReadOne one) {
    if (!section.contains(key)) return;
    std::vector<T> script;
    bool ok = section[key].is_array();
    // Iterating over a JSON scalar would visit the scalar itself as an item, so anything but a
    // list is replaced by an empty array.
    for (const Json& v : ok ? section[key] : Json::array()) {
        T item{};
        // After one refusal `ok` stays false and no further item is read: ["Available", "Other"]
        // leaves `out` as it was, not holding just the first status.
        ok = ok && one(v, item);
        if (ok) script.push_back(item);
    }
    if (ok)
        out = std::move(script);
    else
        Bad(where, knob, why);
}

ServiceSettings ServiceSettings::FromJson(const Json& j, const std::string& where) {
    ServiceSettings s;
    if (!j.is_object()) return s;
    if (j.contains("startup") && j["startup"].is_object()) {
        const Json& st = j["startup"];
        ReadDelay(st, where, "startup", s.startup.delaySeconds);
        ReadScript(st, "status_script", where, "startup.status_script",
                   "is not a list of Available, Unavailable, Missing, Disabled", s.startup.statusScript,
                   [](const Json& v, DependencyStatus& d) {
                       return v.is_string() && ParseDependencyStatus(v.get<std::string>(), d);
                   });
    }
    if (j.contains("remote") && j["remote"].is_object()) {
        const Json& rm = j["remote"];
        ReadDelay(rm, where, "remote", s.remote.delaySeconds);
        ReadScript(rm, "result_script", where, "remote.result_script",
                   "is not a list of {status, reason, throttle_seconds}", s.remote.resultScript, ReadOutcome);
    }
    if (j.contains("ads") && j["ads"].is_object()) s.ads = j["ads"];
    if (j.contains("store") && j["store"].is_object()) s.store = j["store"];
    return s;
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    if (path.empty() || !file::Exists(path)) {
        log::Info("no stand-in settings at ", path.empty() ? "(no data folder)" : path, ": defaults");
        return {};
    }
    std::string text;
    auto read = file::Read(path, text, kMaxSettingsBytes);
    // A failed read skips the parse, so an empty j covers both failures, and the log line below
    // looks at `read` again to tell them apart.
    auto j = read ? ParseJson(text) : std::nullopt;
    if (!j || !j->is_object()) {
        log::Warning("stand-in settings ", path, " unreadable (", !read ? read.message : "not a JSON object",
                     "): defaults");
        return {};
    }
    return FromJson(*j, path);
}

}  // namespace eng::sdk
