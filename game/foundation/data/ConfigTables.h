// The four table classes. ConfigFighter also keeps the roster-wide stat ranges the fighter
// cards scale their bars by.
#pragma once
#include <vector>

#include "foundation/data/ConfigRecords.h"
#include "foundation/data/ZNDataTable.h"

class ConfigFighter : public ZNDataTable<ConfigFighterRecord> {
public:
    static int MinHp() { return _MinHp; }
    static int MinDmg() { return _MinDmg; }
    static int MinKi() { return _MinKi; }
    static int MaxHp() { return _MaxHp; }
    static int MaxDmg() { return _MaxDmg; }
    static int MaxKi() { return _MaxKi; }
    static int DeltaHp() { return _DeltaHp; }
    static int DeltaDmg() { return _DeltaDmg; }
    static int DeltaKi() { return _DeltaKi; }

private:
    friend class ConfigDataManager;
    static void ResetRanges();
    static inline int _MinHp = 9999999, _MinDmg = 9999999, _MinKi = 9999999;
    static inline int _MaxHp = -9999999, _MaxDmg = -9999999, _MaxKi = -9999999;
    static inline int _DeltaHp = 0, _DeltaDmg = 0, _DeltaKi = 0;
};

class ConfigBattleMap : public ZNDataTable<ConfigBattleMapRecord> {};
class ConfigDailyMission : public ZNDataTable<ConfigDailyMissionRecord> {};

class ConfigAI : public ZNDataTable<ConfigAIRecord> {
public:
    // The levels of one difficulty, in table order (a new list; empty when none).
    std::vector<ConfigAIRecord*> GetAiLevel(int difficult);
};
