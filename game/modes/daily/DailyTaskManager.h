// Daily tasks and the daily gift, as far as the start-up needs them: the "dailytask" save
// section and the time to the next daily reset. The tasks themselves come with the game modes.
#pragma once
#include "engine/core/DateTime.h"
#include "foundation/framework/Singleton.h"
#include "foundation/save/JsonRecordSection.h"

class DailyTaskManager : public SingletonMono<DailyTaskManager>, public JsonRecordSection {
public:
    static constexpr const char* SAVE_KEY = "dailytask";
    DailyTaskManager();
    void OnDestroy() override;

    // Seconds from now (device UTC) to the next UTC midnight.
    static double NextResetRemainSeconds();
    static double NextResetRemainSeconds(eng::DateTime utcNow);
};
