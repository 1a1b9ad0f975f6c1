// The one set of stand-ins the game's services talk to. Made on first use (on the main thread,
// before any worker runs) from the data folder: the settings file, the two analytics logs and the
// remote-values file, all under platform/; or installed whole by a test. Services take their
// pointers when they start and keep them, so a worker never reaches for the current set.
#pragma once
#include <memory>
#include <string>

#include "engine/sdk/AppEventsLog.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/ServiceCore.h"
#include "engine/sdk/ServiceSettings.h"
#include "engine/sdk/TaskSystem.h"

namespace eng::sdk {

// Paths under the data folder.
inline constexpr const char* kSettingsFile = "platform/services.json";
inline constexpr const char* kRemoteFile = "platform/remote_config.json";
inline constexpr const char* kAppEventsLogFile = "platform/analytics_app_events.jsonl";
inline constexpr const char* kAnalyticsLogFile = "platform/analytics_events.jsonl";

struct StandIns {
    std::shared_ptr<Executor> workers;
    std::shared_ptr<ServiceCore> core;
    std::shared_ptr<AppEventsLog> appEvents;
    std::shared_ptr<EventAnalytics> analytics;
    std::shared_ptr<RemoteValues> remote;
    ServiceSettings settings;
};

std::shared_ptr<StandIns> Current();
// Replaces the set and drops the old set's pending callbacks and delays and its ad network; null
// makes the next Current() build a new set from the data folder.
void Install(std::shared_ptr<StandIns> set);
// The set of a data folder ("" when there is none: nothing is written, the defaults hold).
std::shared_ptr<StandIns> FromDataFolder(const std::string& folder, std::shared_ptr<Executor> workers);
// A set over the given sinks and options, for tests.
std::shared_ptr<StandIns> Make(std::shared_ptr<Executor> workers, std::shared_ptr<RecordSink> appEventsSink,
                               std::shared_ptr<RecordSink> analyticsSink, ServiceSettings settings);

}  // namespace eng::sdk
