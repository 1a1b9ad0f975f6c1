// The game's remote values, as far as the daily free trials need them: the trials a day
// ("max_trial"). A small stand-in until the remote-configuration client lands; it holds the
// registered default.
#pragma once
#include <cstdint>

#include "foundation/framework/Singleton.h"

class GameRemoteConfig : public SingletonMono<GameRemoteConfig> {
public:
    static constexpr const char* MAX_TRIAL_PER_DAY = "max_trial";

    int64_t MaxTrialPerDay() const { return mMaxTrialPerDay; }
    void SetMaxTrialPerDay(int64_t value) { mMaxTrialPerDay = value; }

private:
    int64_t mMaxTrialPerDay = 1;
};
