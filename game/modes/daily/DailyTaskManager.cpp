// The daily section's new record and the reset time.
#include "modes/daily/DailyTaskManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "foundation/framework/Utility.h"

KORVANE_COMPONENT(DailyTaskManager);

namespace {
void FillNewRecord(nlohmann::ordered_json& r) {
    auto def = [&r](const char* key, nlohmann::ordered_json v) {
        if (!r.contains(key)) r[key] = std::move(v);
    };
    def("SAVE_VERSION", 1);
    def("CurrentDay", -1);
    // Dictionaries are saved as parallel lists.
    def("DailyMissionProgress", {{"_keys", nlohmann::ordered_json::array()}, {"_values", nlohmann::ordered_json::array()}});
    def("DailyMissionClaimed", {{"_keys", nlohmann::ordered_json::array()}, {"_values", nlohmann::ordered_json::array()}});
    def("FreeTryUsed", 0);
    def("DailyRewardDayChecked", -1);
    def("DailyRewardClaimedTime", 0);
}
}  // namespace

DailyTaskManager::DailyTaskManager() : JsonRecordSection(SAVE_KEY, false, FillNewRecord) {}

// A section must not outlive its object in the save service's list.
void DailyTaskManager::OnDestroy() { SaveGameManager::I()->Unregister(this); }

double DailyTaskManager::NextResetRemainSeconds() { return NextResetRemainSeconds(Utility::GetCurrentTime()); }

double DailyTaskManager::NextResetRemainSeconds(eng::DateTime utcNow) {
    return utcNow.Date().AddDays(1).SecondsSince(utcNow);
}
