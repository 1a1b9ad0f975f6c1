// The game's remote values, as far as the daily free trials need them: the trials a day
// ("max_trial"). A small stand-in until the remote-configuration client lands: a plain object
// holding the registered default, so no scene change can drop a value.
#pragma once
#include <cstdint>

#include "foundation/framework/Singleton.h"

class GameRemoteConfig : public Singleton<GameRemoteConfig> {
public:
    static constexpr const char* MAX_TRIAL_PER_DAY = "max_trial";
    GameRemoteConfig() = default;

    int64_t MaxTrialPerDay() const { return mMaxTrialPerDay; }
    void SetMaxTrialPerDay(int64_t value) { mMaxTrialPerDay = value; }

private:
    int64_t mMaxTrialPerDay = 1;
};
