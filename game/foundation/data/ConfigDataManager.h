// Loads the four content tables once at start-up, in a fixed order and synchronously, and
// derives what the menus, battle and AI read: fighter stats and ranges, card colours and sort
// order, fighters per price type, available ids. A table that cannot be loaded stops the
// start-up: InitDone stays false, the callback never runs, LoadError() names the path.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/ConfigTables.h"
#include "foundation/framework/Singleton.h"

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
public:
    static constexpr const char* BATTLE_MAP_PATH = "DataTable/ConfigBattleMap";
    static constexpr const char* FIGHTER_PATH = "DataTable/ConfigFighter";
    static constexpr const char* AI_PATH = "DataTable/ConfigAI";
    static constexpr const char* DAILY_MISSION_PATH = "DataTable/ConfigDailyMission";

    static inline std::shared_ptr<ConfigBattleMap> configBattleMap;
    static inline std::shared_ptr<ConfigFighter> configFighter;
    static inline std::shared_ptr<ConfigAI> configAI;
    static inline std::shared_ptr<ConfigDailyMission> configDailyMission;
    static inline std::vector<int> availableFighters;
    static inline std::map<CurrencyType, std::vector<ConfigFighterRecord*>> fightertypeList;

    void Init(std::function<void()> callBack);
    bool InitDone() const { return mInitDone; }
    // The content error that stopped the loading ("" when none).
    const std::string& LoadError() const { return mError; }

    // Derivations of step "fighter statistics", public for tests that build tables in code.
    // False with LoadError set when a fighter's base level cannot be loaded.
    bool UpdateFighterStats();
    static void UpdateUIInfo(ConfigFighterRecord& record, int index);
    void BuildTypeLists();

    // Drops every loaded table (tests).
    void Reset();

private:
    template <class Table>
    bool LoadTable(const char* path, const char* type, std::shared_ptr<Table>& out);
    bool Fail(const std::string& error);

    bool mInitDone = false;
    std::string mError;
};
