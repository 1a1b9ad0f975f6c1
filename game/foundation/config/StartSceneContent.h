// The content that comes with the start scene: story chain, daily login gifts, per-mode
// settings. Plain records read from the assets under "Config/".
#pragma once
#include <string>
#include <vector>

#include "foundation/reward/RewardData.h"
#include "modes/data/StoryModeMission.h"

struct ConfigStoryMode {
    std::vector<StoryModeMission> Data;
    // Mission ids are positions in the chain whatever the content says.
    void SetID() {
        for (size_t i = 0; i < Data.size(); ++i) Data[i].MissionID = static_cast<int>(i);
    }
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Data", Data);
    }
};

struct ConfigDailyReward {
    std::vector<RewardData> OriginReward;
    // Entry i replaces OriginReward[i] when that is a fighter the player already has.
    std::vector<RewardData> AlternativeReward;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("OriginReward", OriginReward);
        ar("AlternativeReward", AlternativeReward);
    }
};

struct ConfigGameMode {
    std::string Description;
    std::vector<RewardData> Rewards;  // win reward per difficulty
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Description", Description);
        ar("Rewards", Rewards);
    }
};

// The per-mode list as one asset (indexed by GameMode).
struct ConfigGameModeList {
    std::vector<ConfigGameMode> Modes;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Modes", Modes);
    }
};
