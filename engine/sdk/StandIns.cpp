// The current set of stand-ins.
#include "engine/sdk/StandIns.h"

#include <mutex>

#include "engine/device/DataFolder.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/MainQueue.h"
#include "engine/sdk/StoreService.h"

namespace eng::sdk {
namespace {
// Current hands out one shared set, building it under gMutex when the slot is empty, and Install
// swaps in another. FromDataFolder derives the settings and log sinks from a folder and passes
// them to Make, which wires the members together. A replaced set lives on until its last holder
// lets go.
std::mutex gMutex;
std::shared_ptr<StandIns>& Slot() {
    static std::shared_ptr<StandIns> set;
    return set;
}
}  // namespace

std::shared_ptr<StandIns> Make(std::shared_ptr<Executor> workers, std::shared_ptr<RecordSink> appEventsSink,
                               std::shared_ptr<RecordSink> analyticsSink, ServiceSettings settings) {
    auto s = std::make_shared<StandIns>();
    s->workers = workers;
    s->core = std::make_shared<ServiceCore>(workers, settings.startup);
    s->appEvents = std::make_shared<AppEventsLog>(std::move(appEventsSink));
    s->analytics = std::make_shared<EventAnalytics>(std::move(analyticsSink));
    s->remote = std::make_shared<RemoteValues>(workers, settings.remote);
    // Moved last, because core and remote are built from these settings above.
    s->settings = std::move(settings);
    return s;
}

std::shared_ptr<StandIns> FromDataFolder(const std::string& folder, std::shared_ptr<Executor> workers) {
    // No separator is added, so a folder that is not empty must end with one. Without a folder the
    // paths are empty too.
    auto at = [&](const char* file) { return folder.empty() ? std::string() : folder + file; };
    ServiceSettings settings = ServiceSettings::Load(at(kSettingsFile));
    settings.remote.serverFile = at(kRemoteFile);
    return Make(std::move(workers), std::make_shared<JsonLinesFile>(at(kAppEventsLogFile)),
                std::make_shared<JsonLinesFile>(at(kAnalyticsLogFile)), std::move(settings));
}

std::shared_ptr<StandIns> Current() {
    std::lock_guard lock(gMutex);
    if (!Slot()) {
        EnsureHook();
        Slot() = FromDataFolder(DataFolder(), DefaultExecutor());
    }
    return Slot();
}

void Install(std::shared_ptr<StandIns> set) {
    std::shared_ptr<StandIns> old;
    {
        std::lock_guard lock(gMutex);
        if (set) EnsureHook();
        // The old set is kept in `old` past the lock, so its destructors do not run under gMutex,
        // where a call to Current would deadlock.
        old = std::exchange(Slot(), std::move(set));
    }
    ClearPending();
    InstallAdNetwork(nullptr);  // made again from the new set's settings when next used
    InstallStore(nullptr);      // likewise, with the new set's workers
}

}  // namespace eng::sdk
