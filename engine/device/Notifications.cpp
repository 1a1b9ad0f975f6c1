// The notification record, kept in memory and mirrored to a JSON file on every change.
#include "engine/device/Notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Files.h"

namespace eng::notifications {
namespace {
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
    auto r = file::ReplaceAtomic(FilePath(), j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!r.ok) log::Warning("notifications not recorded: ", r.message);
}

void Load() {
    State& s = S();
    s.loaded = true;
    std::string text;
    if (!file::Exists(FilePath()) || !file::Read(FilePath(), text).ok) return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return;
    s.channels.clear();
    s.scheduled.clear();
    for (auto& c : j.value("channels", nlohmann::json::array()))
        if (c.is_object())
            s.channels.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""), c.value("importance", 3)});
    for (auto& n : j.value("scheduled", nlohmann::json::array())) {
        if (!n.is_object()) continue;
        Notification x;
        x.id = n.value("id", 0);
        x.channel = n.value("channel", "");
        x.title = n.value("title", "");
        x.text = n.value("text", "");
        x.smallIcon = n.value("smallIcon", "");
        x.color = n.value("color", "");
        x.extra = n.value("extra", "");
        x.fireLocal = DateTime::Parse(n.value("fireLocal", "")).value_or(DateTime{});
        x.repeatSeconds = n.value("repeatSeconds", 0.0);
        s.scheduled.push_back(x);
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
    ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const Channel& x) { return x.id == c.id; }), ch.end());
    ch.push_back(c);
    Save();
}

void Schedule(const Notification& n) {
    auto& v = Loaded().scheduled;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Notification& x) { return x.id == n.id; }), v.end());
    v.push_back(n);
    log::Info("notification ", n.id, " scheduled for ", n.fireLocal.ToIso(), n.repeatSeconds > 0 ? " (repeating)" : "");
    Save();
}

void Cancel(int id) {
    auto& v = Loaded().scheduled;
    size_t before = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Notification& x) { return x.id == id; }), v.end());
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
std::string LaunchExtra() { return S().launchExtra; }
void SetLaunchExtra(std::string extra) { S().launchExtra = std::move(extra); }
void Reload() { Load(); }

}  // namespace eng::notifications
