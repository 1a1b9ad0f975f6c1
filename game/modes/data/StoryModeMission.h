// One story mission as content holds it; MissionID is its index in the chain, set at start-up.
#pragma once
#include <vector>

#include "foundation/reward/RewardData.h"

struct StoryModeMission {
    bool IsBoss = false;
    std::vector<int> CharacterIds;
    int MapId = 0;
    RewardData Reward;
    int AILevel = 0;
    int WaitTime = 0;
    int DiamondRequire = 0;
    float HPScale = 1;
    float DamageScale = 1;
    int MissionID = 0;

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("IsBoss", IsBoss);
        ar("CharacterIds", CharacterIds);
        ar("MapId", MapId);
        ar("Reward", Reward);
        ar("AILevel", AILevel);
        ar("WaitTime", WaitTime);
        ar("DiamondRequire", DiamondRequire);
        ar("HPScale", HPScale);
        ar("DamageScale", DamageScale);
        ar("MissionID", MissionID);
    }
};
