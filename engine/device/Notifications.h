// Local notifications stand-in: channels, one-time and repeating schedules by id with a local
// fire time, cancel by id, and the extra of the notification that "opened" the game (from the
// command line option --launch-extra). Everything is recorded to notifications.json in the data
// folder so a run can be inspected.
#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace eng::notifications {

struct Channel {
    std::string id, name, description;
    int importance = 3;
};

struct Notification {
    int id = 0;
    std::string channel;
    std::string title, text;
    std::string smallIcon;
    std::string color;     // "#rrggbb"
    std::string extra;     // intent data handed back on launch
    DateTime fireLocal;    // device local time
    double repeatSeconds = 0;  // 0: once
};

bool ChannelsSupported();
void RegisterChannel(const Channel& c);
void Schedule(const Notification& n);
void Cancel(int id);
void CancelAll();
std::vector<Notification> Scheduled();
std::vector<Channel> Channels();
// The extra of the notification the game was opened from; empty when opened normally.
std::string LaunchExtra();
void SetLaunchExtra(std::string extra);
// Re-reads the record file (tests use it to check what was written).
void Reload();

}  // namespace eng::notifications
