// Daily tasks' badge.
#include "modes/daily/DailyTaskNotification.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/data/ConfigDataManager.h"
#include "modes/daily/DailyTaskManager.h"

// Shows or hides its own object by asking the manager about each mission in the table, once at
// creation and again on every mission event.
KORVANE_COMPONENT(DailyTaskNotification);

void DailyTaskNotification::Awake() {
    UpdateStatus();
    // Tied to Awake and OnDestroy, not to enabling: UpdateStatus switches this very object off,
    // and the badge must still hear the event that brings it back.
    DailyTaskManager::EventOnDailyMissionUpdated.Add([this] { UpdateStatus(); }, this);
}

void DailyTaskNotification::OnDestroy() {
    DailyTaskManager::EventOnDailyMissionUpdated.RemoveOwner(this);
}

void DailyTaskNotification::UpdateStatus() {
    bool claimable = false;
    DailyTaskManager* daily = DailyTaskManager::I();
    if (daily && ConfigDataManager::configDailyMission)
        for (auto& m : ConfigDataManager::configDailyMission->records)
            if (daily->CanClaimMission(m.id)) {
                claimable = true;
                break;
            }
    gameObject()->SetActive(claimable);
}
