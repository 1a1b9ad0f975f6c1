// Table loading and the derived roster data.
#include "foundation/data/ConfigDataManager.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "battle/data/CharacterInfo.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ContentLoader.h"

// Fills the shared static tables at start-up, then computes what the fighter rows, the stat ranges
// and the price lists need from them. Init fixes the order, since the statistics and the price
// lists read the fighter table loaded just before them, and a step that fails ends the run before
// the callback. The tables are static, while the done flag and the error text belong to the
// instance. The price lists hold raw pointers into the fighter rows, so they must be rebuilt or
// cleared whenever that table is replaced or its rows move.
KORVANE_COMPONENT(ConfigDataManager);

// Splits on commas and keeps empty parts. getline yields nothing after a final comma, so that last
// empty part is added by hand: "a,b," gives "a", "b" and "". An empty string gives an empty list,
// not one empty name.
std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
    std::vector<std::string> out;
    std::stringstream s(level_data);
    std::string part;
    while (std::getline(s, part, ',')) out.push_back(part);
    if (!level_data.empty() && level_data.back() == ',') out.emplace_back();
    return out;
}

// Pairs each chance with its key from Serialize, so a check can name the bad field. A chance added
// to the record must be added here too, or the 0-100 check in ValidateAll will not see it.
std::vector<std::pair<const char*, int>> ConfigAIRecord::Rates() const {
    return {{"defend_rate", defend_rate}, {"counter_atk_rate", counter_atk_rate},
            {"counter_strong_atk_rate", counter_strong_atk_rate}, {"counter_counter_rate", counter_counter_rate},
            {"counter_block_rate", counter_block_rate}, {"block_counter_rate", block_counter_rate},
            {"melee_rate", melee_rate}, {"atk_combo_rate", atk_combo_rate}, {"atk_strong_rate", atk_strong_rate},
            {"counter_tate", counter_tate}, {"stop_atk_rate", stop_atk_rate}, {"dash_counter_rate", dash_counter_rate},
            {"dash_atk_combo_rate", dash_atk_combo_rate}, {"dash_atk_strong_rate", dash_atk_strong_rate},
            {"dash_atk_counter_rate", dash_atk_counter_rate}, {"normal_skill_rate", normal_skill_rate},
            {"super_skill_rate", super_skill_rate}, {"charge_rate", charge_rate}, {"transorm_rate", transorm_rate}};
}

// The minimums start high and the maximums low, so the first fighter's stats replace both.
void ConfigFighter::ResetRanges() {
    _MinHp = _MinDmg = _MinKi = 9999999;
    _MaxHp = _MaxDmg = _MaxKi = -9999999;
    _DeltaHp = _DeltaDmg = _DeltaKi = 0;
}

// The pointers lead into records and stay valid only while that vector is neither resized nor
// replaced.
std::vector<ConfigAIRecord*> ConfigAI::GetAiLevel(int difficult) {
    std::vector<ConfigAIRecord*> out;
    for (auto& r : records)
        if (r.diffcult == difficult) out.push_back(&r);
    return out;
}

// Returns false so that a caller can record the error and leave in one statement.
bool ConfigDataManager::Fail(const std::string& error) {
    mError = error;
    eng::log::Error("content error: ", error);
    return false;
}

template <class Table>
bool ConfigDataManager::LoadTable(const char* path, const char* type, std::shared_ptr<Table>& out) {
    // Reads into a fresh table and hands it over only after the key check, so a failure leaves the
    // previous table in place.
    auto table = std::make_shared<Table>();
    std::string error;
    if (!content::LoadRecord(path, type, *table, error)) return Fail(error);
    if (const std::string& keyError = table->KeyError(); !keyError.empty()) return Fail(std::string(path) + ": " + keyError);
    out = std::move(table);
    return true;
}

// A call after a successful run only fires the callback. After a failed run the flag is still
// false, so the next call loads everything again from the first table.
void ConfigDataManager::Init(std::function<void()> callBack) {
    if (mInitDone) {
        if (callBack) callBack();
        return;
    }
    mError.clear();
    if (!LoadTable(BATTLE_MAP_PATH, "ConfigBattleMap", configBattleMap)) return;
    if (!LoadTable(FIGHTER_PATH, "ConfigFighter", configFighter)) return;
    if (!UpdateFighterStats()) return;
    BuildTypeLists();
    if (!LoadTable(AI_PATH, "ConfigAI", configAI)) return;
    if (!LoadTable(DAILY_MISSION_PATH, "ConfigDailyMission", configDailyMission)) return;
    availableFighters.clear();
    for (auto& r : configFighter->records) availableFighters.push_back(r.id);
    // Set before the callback, so code run from it already sees InitDone as true and a nested Init
    // does not reload.
    mInitDone = true;
    if (callBack) callBack();
}

// Loads the base level of each fighter, copies its stats into the row and widens the roster ranges
// as it goes. The first level that fails ends the loop, leaving later rows untouched and the
// deltas at 0.
bool ConfigDataManager::UpdateFighterStats() {
    ConfigFighter::ResetRanges();
    if (!configFighter) return false;
    auto& rows = configFighter->records;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& r = rows[i];
        auto levels = r.GetLevelData();
        const std::string first = levels.empty() ? std::string() : levels.front();
        std::string error;
        auto info = first.empty() ? nullptr : CharacterInfo::Load(first, &error);
        if (!info) {
            // An empty level name never reaches Load, so the error text has to be made here.
            if (error.empty()) error = "CharacterInfo/" + first + ": cannot be loaded";
            return Fail(error + " (fighter " + std::to_string(r.id) + " of " + FIGHTER_PATH + ")");
        }
        r.mConfigHp = info->maxHP;
        r.mConfigDmg = info->TotalDamage;
        r.mConfigKi = eng::Mathf::RoundToInt(info->maxKI);
        UpdateUIInfo(r, static_cast<int>(i));
        ConfigFighter::_MinHp = std::min(ConfigFighter::_MinHp, r.mConfigHp);
        ConfigFighter::_MinDmg = std::min(ConfigFighter::_MinDmg, r.mConfigDmg);
        ConfigFighter::_MinKi = std::min(ConfigFighter::_MinKi, r.mConfigKi);
        ConfigFighter::_MaxHp = std::max(ConfigFighter::_MaxHp, r.mConfigHp);
        ConfigFighter::_MaxDmg = std::max(ConfigFighter::_MaxDmg, r.mConfigDmg);
        ConfigFighter::_MaxKi = std::max(ConfigFighter::_MaxKi, r.mConfigKi);
    }
    if (rows.empty()) {
        // No fighters: ranges of 0 rather than the sentinels, so bars never divide by a
        // negative span.
        ConfigFighter::_MinHp = ConfigFighter::_MinDmg = ConfigFighter::_MinKi = 0;
        ConfigFighter::_MaxHp = ConfigFighter::_MaxDmg = ConfigFighter::_MaxKi = 0;
    }
    // Health values of 900, 1200 and 1500 give a minimum of 900, a maximum of 1500 and a delta of
    // 600. The delta is 0 when all fighters share one value.
    ConfigFighter::_DeltaHp = ConfigFighter::_MaxHp - ConfigFighter::_MinHp;
    ConfigFighter::_DeltaDmg = ConfigFighter::_MaxDmg - ConfigFighter::_MinDmg;
    ConfigFighter::_DeltaKi = ConfigFighter::_MaxKi - ConfigFighter::_MinKi;
    return true;
}

// Each price type gets a base 10000000 apart, then price times 1000, then the row index to break
// ties: GOLD at price 5 in row 3 gives 30000000 + 5000 + 3 = 30005003. A price below 10000 with an
// index below 1000 stays inside its own band. Base -1 marks free fighters, which sort by index
// alone, and -2 marks WIN, which gets 0.
void ConfigDataManager::UpdateUIInfo(ConfigFighterRecord& r, int index) {
    int colour = -1;
    long long base = 0;
    switch (r.price_type) {
        case CurrencyType::GOLD:
            if (r.unlock_price == 0) {
                colour = 0;
                base = -1;
            } else {
                colour = 1;
                base = 30000000;
            }
            break;
        case CurrencyType::DIAMOND: colour = 2; base = 40000000; break;
        case CurrencyType::ADS: colour = 3; base = 10000000; break;
        case CurrencyType::WIN: colour = -1; base = -2; break;
        case CurrencyType::REAL_MONEY: colour = 4; base = 50000000; break;
        case CurrencyType::CASINO: colour = 0; base = 20000000; break;
    }
    long long priority = base == -1 ? index : base == -2 ? 0 : base + 1000LL * r.unlock_price + index;
    // Content prices are small; clamp so an absurd price cannot wrap the order.
    r.mSortPriority = static_cast<int>(std::clamp<long long>(priority, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    GlobalInfo* g = GlobalInfo::I();
    // Without a GlobalInfo, with colour -1, or with a palette too short for the index, the flag is
    // false and the stored colour is left as it was.
    r.mHasBackgroundColor = g && colour >= 0 && colour < static_cast<int>(g->HeroBackgroundColor.size());
    if (r.mHasBackgroundColor) r.mBackgroundColor = g->HeroBackgroundColor[static_cast<size_t>(colour)];
}

// Groups pointers to the rows by price type, cheapest first. Call it again after the fighter rows
// change, since the old pointers would no longer be valid.
void ConfigDataManager::BuildTypeLists() {
    fightertypeList.clear();
    // Gives each type an entry, so a type without fighters has an empty list rather than no key.
    for (int t = 0; t < kCurrencyTypeCount; ++t) fightertypeList[static_cast<CurrencyType>(t)] = {};
    if (!configFighter) return;
    for (auto& r : configFighter->records) fightertypeList[r.price_type].push_back(&r);
    // The sort is not stable, so fighters with equal prices may come out in any order.
    for (auto& [type, list] : fightertypeList)
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->unlock_price < b->unlock_price; });
}

// Clears the price lists together with the fighter table they point into, and drops cached levels
// so the next Init reads them again.
void ConfigDataManager::Reset() {
    configBattleMap.reset();
    configFighter.reset();
    configAI.reset();
    configDailyMission.reset();
    availableFighters.clear();
    fightertypeList.clear();
    mInitDone = false;
    mError.clear();
    ConfigFighter::ResetRanges();
    CharacterInfo::ClearCache();
}
