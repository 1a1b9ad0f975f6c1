// Row layouts of the four content tables. Fighter rows also carry values the loader computes
// once (stats of the base level, card colour, sort order); only ConfigDataManager sets them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "foundation/reward/RewardData.h"

// Plain rows that an archive fills or walks through their Serialize templates, which pair each
// field with its key in the content file. The keys are written out as they stand in the data, odd
// spellings included, so renaming one means changing the content as well. The values computed for
// a fighter are private and absent from its Serialize, so they never come from the file. They keep
// their defaults until ConfigDataManager, declared here for the friend line, fills them in.
class ConfigDataManager;

// The public fields come from the table and the private ones from the loader. Reading a stat or
// the sort priority before UpdateFighterStats has run gives 0.
class ConfigFighterRecord {
public:
    int id = 0;
    CharacterRarity rarity = CharacterRarity::Common;
    std::string name;
    std::string avatar;       // sprite path
    std::string avatar_full;  // sprite path
    std::string level_data;   // power-level asset names, comma-separated; the first is the base
    int ai_level = 0;
    // What it counts depends on price_type: for ADS it is a number of views, and with GOLD a price
    // of 0 means the fighter is free from the start.
    int unlock_price = 0;
    CurrencyType price_type = CurrencyType::GOLD;

    std::vector<std::string> GetLevelData() const;

    // Meaningful only while HasBackgroundColor is true; otherwise it is the transparent default or
    // a colour left from an earlier run.
    const eng::Color& BackgroundColor() const { return mBackgroundColor; }
    bool HasBackgroundColor() const { return mHasBackgroundColor; }
    int SortPriority() const { return mSortPriority; }
    int ConfigHp() const { return mConfigHp; }
    int ConfigDmg() const { return mConfigDmg; }
    int ConfigKi() const { return mConfigKi; }

    // Leaves out the private derived values, so a new stored field needs a line here and a new
    // computed one does not.
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("id", id);
        ar("rarity", rarity);
        ar("name", name);
        ar("avatar", avatar);
        ar("avatar_full", avatar_full);
        ar("level_data", level_data);
        ar("ai_level", ai_level);
        ar("unlock_price", unlock_price);
        ar("price_type", price_type);
    }

private:
    // Lets the loader write the derived fields while other code can only read them through the
    // getters.
    friend class ConfigDataManager;
    eng::Color mBackgroundColor{0, 0, 0, 0};
    bool mHasBackgroundColor = false;
    int mSortPriority = 0;
    int mConfigHp = 0;
    int mConfigDmg = 0;
    int mConfigKi = 0;
};

struct ConfigBattleMapRecord {
    int id = 0;
    std::string name;
    std::string prefab;  // loaded as "Map/<prefab>"
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("id", id);
        ar("name", name);
        ar("prefab", prefab);
    }
};

// One AI level; several rows may share a difficulty, and GetAiLevel returns them all. ValidateAll
// wants ranges above 0, chances from 0 to 100 and delays of at least 0.
struct ConfigAIRecord {
    int id = 0;
    int diffcult = 0;  // a GameDifficult value
    float melee_range = 0, defend_move_range = 0, strong_atk_range = 0;
    int defend_rate = 0, counter_atk_rate = 0, counter_strong_atk_rate = 0, counter_counter_rate = 0,
        counter_block_rate = 0, block_counter_rate = 0, melee_rate = 0, atk_combo_rate = 0,
        atk_strong_rate = 0, counter_tate = 0, stop_atk_rate = 0, dash_counter_rate = 0,
        dash_atk_combo_rate = 0, dash_atk_strong_rate = 0, dash_atk_counter_rate = 0,
        normal_skill_rate = 0, super_skill_rate = 0, charge_rate = 0, transorm_rate = 0;
    float action_delay = 0, think_delay = 0;

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("id", id);
        ar("diffcult", diffcult);
        ar("melee_range", melee_range);
        ar("defend_move_range", defend_move_range);
        ar("strong_atk_range", strong_atk_range);
        ar("defend_rate", defend_rate);
        ar("counter_atk_rate", counter_atk_rate);
        ar("counter_strong_atk_rate", counter_strong_atk_rate);
        ar("counter_counter_rate", counter_counter_rate);
        ar("counter_block_rate", counter_block_rate);
        ar("block_counter_rate", block_counter_rate);
        ar("melee_rate", melee_rate);
        ar("atk_combo_rate", atk_combo_rate);
        ar("atk_strong_rate", atk_strong_rate);
        ar("counter_tate", counter_tate);
        ar("stop_atk_rate", stop_atk_rate);
        ar("dash_counter_rate", dash_counter_rate);
        ar("dash_atk_combo_rate", dash_atk_combo_rate);
        ar("dash_atk_strong_rate", dash_atk_strong_rate);
        ar("dash_atk_counter_rate", dash_atk_counter_rate);
        ar("normal_skill_rate", normal_skill_rate);
        ar("super_skill_rate", super_skill_rate);
        ar("charge_rate", charge_rate);
        ar("transorm_rate", transorm_rate);
        ar("action_delay", action_delay);
        ar("think_delay", think_delay);
    }
    // The chances in field order, for checks that treat them alike.
    std::vector<std::pair<const char*, int>> Rates() const;
};

// The id ties the row to a counter in the game, so it is not a free choice: ValidateAll accepts
// only 1, 2, 4 and 5.
struct ConfigDailyMissionRecord {
    int id = 0;
    std::string desciption;
    int target = 0;
    RewardData reward_info;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("id", id);
        ar("desciption", desciption);
        ar("target", target);
        ar("reward_info", reward_info);
    }
};
