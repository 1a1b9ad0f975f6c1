// The notification record, kept in memory and mirrored to a JSON file on every change.
#include "engine/device/Notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonCheck.h"
#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Files.h"

namespace eng::notifications {
namespace {
// Holds the channels and schedules in one static state that is read from the record file on first
// use. Each change to them goes through Loaded(), edits the lists and then has Save() rewrite the
// whole file, so loading must come first or the old entries would be overwritten. The launch extra
// lives in the same state but is neither loaded nor saved.
struct State {
    std::vector<Channel> channels;
    std::vector<Notification> scheduled;
    std::string launchExtra;
    bool loaded = false;
};
State& S() {
    static State s;
    return s;
}
std::string FilePath() { return DataFolder() + "/notifications.json"; }

void Save() {
    nlohmann::json j;
    j["channels"] = nlohmann::json::array();
    for (auto& c : S().channels)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["scheduled"] = nlohmann::json::array();
    for (auto& n : S().scheduled)
        j["scheduled"].push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"text", n.text},
                                  {"smallIcon", n.smallIcon}, {"color", n.color}, {"extra", n.extra},
                                  {"fireLocal", n.fireLocal.ToIso()}, {"repeatSeconds", n.repeatSeconds}});
    // The replace handler swaps invalid UTF-8 in a title or text for a replacement character; the
    // default handler would throw from dump. A failed write is only logged, and the lists in
    // memory keep the change.
    auto r = file::ReplaceAtomic(FilePath(), j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!r.ok) log::Warning("notifications not recorded: ", r.message);
}

void Load() {
    State& s = S();
    // Set before the file is touched, so a missing or damaged record is tried once and not again
    // on every call. Reload() gets past this by calling Load() directly.
    s.loaded = true;
    std::string text;
    // Leaving here keeps the lists as they are: empty on the first load, unchanged on a Reload().
    if (!file::Exists(FilePath()) || !file::Read(FilePath(), text).ok) return;
    // With exceptions turned off, a syntax error gives a discarded value, which the object check
    // below turns away.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return;
    // The record is a file anyone can edit: a damaged entry drops the record (logged), never the game.
    namespace jc = json_check;
    try {
        // Entries are collected in locals and moved into the state only after both lists have been
        // read, so an error in the last schedule cannot leave half a record behind.
        std::vector<Channel> channels;
        std::vector<Notification> scheduled;
        // Returns a reference, so the fallback for a missing or null key must be static to outlive
        // the call. A key holding something other than a list is reported as an error.
        auto list = [&j](const char* key) -> const nlohmann::json& {
            static const nlohmann::json empty = nlohmann::json::array();
            auto it = j.find(key);
            if (it == j.end() || it->is_null()) return empty;
            if (!it->is_array()) jc::Fail(key, "expected a list");
            return *it;
        };
        const nlohmann::json& cs = list("channels");
        for (size_t i = 0; i < cs.size(); ++i) {
            const std::string w = "channels[" + std::to_string(i) + "]";
            channels.push_back({jc::StringMember(cs[i], "id", "", w), jc::StringMember(cs[i], "name", "", w),
                                jc::StringMember(cs[i], "description", "", w),
                                jc::IntMember(cs[i], "importance", 3, w)});
        }
        const nlohmann::json& ns = list("scheduled");
        for (size_t i = 0; i < ns.size(); ++i) {
            // Names the entry for error messages: the third schedule is "scheduled[2]".
            const std::string w = "scheduled[" + std::to_string(i) + "]";
            const nlohmann::json& n = ns[i];
            Notification x;
            x.id = jc::IntMember(n, "id", 0, w);
            x.channel = jc::StringMember(n, "channel", "", w);
            x.title = jc::StringMember(n, "title", "", w);
            x.text = jc::StringMember(n, "text", "", w);
            x.smallIcon = jc::StringMember(n, "smallIcon", "", w);
            x.color = jc::StringMember(n, "color", "", w);
            x.extra = jc::StringMember(n, "extra", "", w);
            // A time that cannot be parsed becomes a default DateTime, so it does not cost the
            // whole record.
            x.fireLocal = DateTime::Parse(jc::StringMember(n, "fireLocal", "", w)).value_or(DateTime{});
            x.repeatSeconds =
                jc::Member(n, "repeatSeconds", 0.0, w, [](const nlohmann::json& v, const std::string& where) {
                    return jc::Number(v, where, 0, 1e9);
                });
            scheduled.push_back(x);
        }
        s.channels = std::move(channels);
        s.scheduled = std::move(scheduled);
    } catch (const jc::Error& e) {
        log::Warning("notifications record ", FilePath(), ": ", e.what(), "; starting empty");
        // Matters on a Reload(), when the lists may still hold entries from before.
        s.channels.clear();
        s.scheduled.clear();
    }
}
State& Loaded() {
    if (!S().loaded) Load();
    return S();
}
}  // namespace

bool ChannelsSupported() { return true; }

void RegisterChannel(const Channel& c) {
    auto& ch = Loaded().channels;
    // Ids stay unique: registering a known id removes the old channel and puts the new one at the
    // end of the list.
    ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const Channel& x) { return x.id == c.id; }), ch.end());
    ch.push_back(c);
    Save();
}

void Schedule(const Notification& n) {
    auto& v = Loaded().scheduled;
    // Scheduling an id again replaces the earlier notification, as with channels.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Notification& x) { return x.id == n.id; }), v.end());
    v.push_back(n);
    log::Info("notification ", n.id, " scheduled for ", n.fireLocal.ToIso(), n.repeatSeconds > 0 ? " (repeating)" : "");
    Save();
}

void Cancel(int id) {
    auto& v = Loaded().scheduled;
    size_t before = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Notification& x) { return x.id == id; }), v.end());
    // An unknown id changes nothing, so neither the log nor the file is touched.
    if (v.size() != before) {
        log::Info("notification ", id, " cancelled");
        Save();
    }
}

void CancelAll() {
    Loaded().scheduled.clear();
    Save();
}

std::vector<Notification> Scheduled() { return Loaded().scheduled; }
std::vector<Channel> Channels() { return Loaded().channels; }
// Reads the state without Loaded(), since the extra is not part of the record and needs no file
// access.
std::string LaunchExtra() { return S().launchExtra; }
void SetLaunchExtra(std::string extra) { S().launchExtra = std::move(extra); }
void Reload() { Load(); }

}  // namespace eng::notifications
