// The content rules, one check group per asset kind.
#include "foundation/data/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "battle/data/CharacterInfo.h"
#include "engine/render/SpriteRecipe.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/data/SkillUse.h"
#include "services/IAPManager.h"
#include "services/PackContentCheck.h"
#include "services/TimeServer.h"

namespace content {
namespace {

// Hit slots every level needs: the combo steps, the ki throw, the strong attack's object, the
// counter, skill objects' hits and the failed-ultimate hit.
constexpr HitDataIndexName kRequiredHits[] = {
    HitDataIndexName::ATK_COMBO_1,       HitDataIndexName::ATK_COMBO_2,     HitDataIndexName::ATK_COMBO_3,
    HitDataIndexName::ATK_COMBO_4,       HitDataIndexName::NORMAL_MOVE,     HitDataIndexName::ULTIMATE_MOVE_0,
    HitDataIndexName::SUPER_ATK_2,       HitDataIndexName::SUPER_ATK_PUSH,  HitDataIndexName::COUNTER,
    HitDataIndexName::COUNTER_ATK,       HitDataIndexName::ULTIMATE_MOVE_1, HitDataIndexName::ULTIMATE_MOVE_2,
    HitDataIndexName::ULTIMATE_MOVE_LOSE};

// Collects problems instead of stopping at the first, so one run lists all it finds. It keeps a
// reference to the report, which must outlive it.
class Checker {
public:
    explicit Checker(ValidationReport& r) : report_(r) {}
    void Error(const std::string& where, const std::string& what) {
        report_.errors.push_back(where + ": " + what);
    }
    // Hands the condition back, so a caller can skip a follow-up check that makes no sense after a
    // failure, as the stage check does with an empty prefab.
    bool Expect(bool ok, const std::string& where, const std::string& what) {
        if (!ok) Error(where, what);
        return ok;
    }
    // Whether an asset exists and parses; remembered, so hundreds of hit records cost a few reads.
    bool Loads(const std::string& resourcePath) {
        // Failures are remembered as well as successes, so a missing file named by many records is
        // tried once.
        auto it = loads_.find(resourcePath);
        if (it != loads_.end()) return it->second;
        std::string error;
        // An empty path counts as missing without a read. The reason for a failure is dropped
        // here, and callers write their own message.
        return loads_[resourcePath] = !resourcePath.empty() && LoadJson(resourcePath, error).has_value();
    }

private:
    ValidationReport& report_;
    std::map<std::string, bool> loads_;
};

// The fields of a stage's MapInfo the battle relies on, as the template holds them.
struct MapArea {
    // The member names match the keys in the template, spelling included, because Serialize looks
    // them up by those names.
    float left = -300, right = 300, sky = 200, ground = -10;
    std::string p1SpawmPoint, p2SpawmPoint;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("left", left);
        ar("right", right);
        ar("sky", sky);
        ar("ground", ground);
        ar("p1SpawmPoint", p1SpawmPoint);
        ar("p2SpawmPoint", p2SpawmPoint);
    }
};

// Reads one asset and turns a failure into a report entry. The result is kept by ValidateAll as a
// flag that switches off the checks depending on that asset, so one broken file does not set off a
// stream of follow-up errors.
template <class T>
bool Load(Checker& c, const std::string& path, const char* type, T& out) {
    std::string error;
    if (!LoadRecord(path, type, out, error)) {
        c.Error(path, error);
        return false;
    }
    // Compiled in only for types that have KeyError, so the same function serves keyed tables and
    // plain settings assets. A table with a bad key returns false although its rows were read.
    if constexpr (requires { out.KeyError(); }) {
        if (!out.KeyError().empty()) {
            c.Error(path + ".primaryKeyName", out.KeyError());
            return false;
        }
    }
    return true;
}

// A spawn record that names no template makes nothing.
void CheckSpawnTemplates(Checker& c, const std::string& where, const std::vector<Projectile>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        c.Expect(!list[i].prefab.empty(), where + "[" + std::to_string(i) + "].prefab",
                 "empty template name");
}

// Works for any record with a timeCreate. Equal times are allowed; times of 0, 0.5 and 0.2 give
// one error, at index 2.
template <class T>
void CheckSpawnOrder(Checker& c, const std::string& where, const std::vector<T>& list) {
    for (size_t i = 1; i < list.size(); ++i)
        c.Expect(list[i].timeCreate >= list[i - 1].timeCreate,
                 where + "[" + std::to_string(i) + "].timeCreate", "spawn list out of time order");
    // A separate pass, because the first one starts at index 1 and never looks at the first entry
    // on its own: -1 followed by 0 is in order but still wrong.
    for (size_t i = 0; i < list.size(); ++i)
        c.Expect(list[i].timeCreate >= 0, where + "[" + std::to_string(i) + "].timeCreate", "negative time");
}

// Every hit a player sees lands with a spark and a sound: the record names an effect that
// exists and a sound slot whose clip exists.
void CheckHitLooks(Checker& c, const std::string& path, const CharacterInfo& info) {
    // Maps each sound slot to its clip. When soundData lists a slot twice, the later entry is the
    // one checked.
    std::map<SoundIndex, std::string> clips;
    for (const auto& s : info.soundData) clips[s.soundIndex] = s.clip;
    for (size_t i = 0; i < info.hitDataList.size(); ++i) {
        const HitData& h = info.hitDataList[i];
        std::string w = path + ".hitDataList[" + std::to_string(i) + "]";
        if (h.hitFx.empty())
            c.Error(w + ".hitFx", std::string("no hit effect for ") + ToString(h.index));
        else
            c.Expect(c.Loads(h.hitFx), w + ".hitFx", "\"" + h.hitFx + "\" does not exist");
        // The slot can fail in three ways, all reported alike: it is None, soundData has no entry
        // for it, or the entry's clip is empty. Only a named clip is then looked up on disk.
        auto clip = clips.find(h.hitSound);
        if (h.hitSound == SoundIndex::None || clip == clips.end() || clip->second.empty())
            c.Error(w + ".hitSound", "the sound slot has no clip in soundData");
        else
            c.Expect(c.Loads(clip->second), w + ".hitSound", "\"" + clip->second + "\" does not exist");
    }
}

// Checks one power level by itself. The checks do not depend on each other's success, so all
// problems of a level show up in one run; comparisons between levels are left to the caller.
void CheckLevel(Checker& c, const std::string& path, CharacterInfo& info) {
    c.Expect(info.maxHP > 0 && info.maxHP <= CharacterInfo::kMaxHP, path + ".maxHP",
             "must be from 1 to " + std::to_string(CharacterInfo::kMaxHP));
    c.Expect(info.maxKI > 0 && info.maxKI <= CharacterInfo::kMaxKI, path + ".maxKI",
             "must be above 0 and at most " + std::to_string(static_cast<int>(CharacterInfo::kMaxKI)));
    c.Expect(info.TotalDamage > 0 && info.TotalDamage <= CharacterInfo::kMaxDamage, path + ".TotalDamage",
             "must be from 1 to " + std::to_string(CharacterInfo::kMaxDamage));
    c.Expect(info.def >= 0 && info.def <= CharacterInfo::kMaxDamage, path + ".def",
             "must be from 0 to " + std::to_string(CharacterInfo::kMaxDamage));
    // Counts the hit records per slot. The loop below fills it, and the required-slot check after
    // that reads it, so the two must stay in this order.
    std::map<int, int> slots;
    for (size_t i = 0; i < info.hitDataList.size(); ++i) {
        const HitData& h = info.hitDataList[i];
        std::string w = path + ".hitDataList[" + std::to_string(i) + "]";
        // Tests for exactly 2, so a slot is reported once however often it repeats: with three
        // COUNTER records the count goes 1, 2, 3 and only the second record gives an error.
        if (++slots[static_cast<int>(h.index)] == 2)
            c.Error(w + ".index",
                    std::string("second record for ") + ToString(h.index) + " (only the first is used)");
        c.Expect(h.index != HitDataIndexName::NONE, w + ".index", "NONE is not a hit slot");
        c.Expect(h.dame >= 0, w + ".dame", "negative damage");
        c.Expect(h.stunTime >= 0 && h.moveTime >= 0 && h.friction >= 0, w, "negative time or friction");
    }
    // A count above 0 is enough here, since duplicates were already reported above.
    for (HitDataIndexName slot : kRequiredHits)
        c.Expect(slots.count(static_cast<int>(slot)) > 0, path + ".hitDataList",
                 std::string("no hit record for ") + ToString(slot));
    // Both combo lists must have exactly MAX_ATK_COMBO entries, one per step, so a change to that
    // constant means changing every level asset.
    c.Expect(info.atkData.size() == GameConfig::MAX_ATK_COMBO, path + ".atkData",
             "needs one record per combo step (" + std::to_string(GameConfig::MAX_ATK_COMBO) + ")");
    c.Expect(info.ComboAtkAnim.size() == GameConfig::MAX_ATK_COMBO, path + ".ComboAtkAnim",
             "needs one animation per combo step");
    for (size_t i = 0; i < info.ComboAtkAnim.size(); ++i)
        c.Expect(!info.ComboAtkAnim[i].empty(), path + ".ComboAtkAnim[" + std::to_string(i) + "]",
                 "empty name");
    // The normal move may cost no ki, while the ultimate below must cost more than 0.
    c.Expect(info.normalMoveData.kiCost >= 0 && info.normalMoveData.endTime > 0, path + ".normalMoveData",
             "needs a ki cost and an end time");
    auto& u = info.ultimateMoveData;
    c.Expect(u.kiCost > 0 && u.endTime > 0, path + ".ultimateMoveData", "needs a ki cost and an end time");
    c.Expect(!u.SkillAnimation.empty(), path + ".ultimateMoveData.SkillAnimation", "empty");
    c.Expect(!u.projectiles.empty(), path + ".ultimateMoveData.projectiles",
             "an ultimate needs a skill object");
    // A full gauge must be able to pay for the ultimate: a cost of 120 with a maxKI of 100 is
    // refused, and a cost equal to maxKI passes.
    c.Expect(u.kiCost <= info.maxKI, path + ".ultimateMoveData.kiCost", "costs more than the level's maxKI");
    // These four lists are spawned by time, so each must be sorted by timeCreate. The normal move
    // holds a single projectile and has no order to check.
    CheckSpawnOrder(c, path + ".ultimateMoveData.projectiles", u.projectiles);
    CheckSpawnOrder(c, path + ".ultimateMoveData.prepareFx", u.prepareFx);
    CheckSpawnOrder(c, path + ".superMoveData.Projectiles", info.superMoveData.Projectiles);
    CheckSpawnOrder(c, path + ".counterStateData.projectile", info.counterStateData.projectile);
    CheckSpawnTemplates(c, path + ".ultimateMoveData.projectiles", u.projectiles);
    CheckSpawnTemplates(c, path + ".superMoveData.Projectiles", info.superMoveData.Projectiles);
    CheckSpawnTemplates(c, path + ".counterStateData.projectile", info.counterStateData.projectile);
    // Wraps the single projectile in a list of one so the same check applies; an error therefore
    // reads "projectile[0]".
    CheckSpawnTemplates(c, path + ".normalMoveData.projectile", {info.normalMoveData.projectile});
    c.Expect(info.superMoveData.EndTime > 0, path + ".superMoveData.EndTime", "must be above 0");
    c.Expect(info.chargeEnergyData.recoverySpd > 0, path + ".chargeEnergyData.recoverySpd",
             "must be above 0");
    c.Expect(info.dashStateData.endTime > 0, path + ".dashStateData.endTime", "must be above 0");
    c.Expect(info.teleportStateData.endTime > 0, path + ".teleportStateData.endTime", "must be above 0");
    c.Expect(!info.soundData.empty(), path + ".soundData", "no sounds");
    CheckHitLooks(c, path, info);
}

// The slots a level's sound list fills, to compare levels of one fighter.
std::vector<int> SoundSlots(const CharacterInfo& info) {
    std::vector<int> s;
    for (auto& d : info.soundData) s.push_back(static_cast<int>(d.soundIndex));
    // Sorted so that the order in the file does not matter: slots 3, 1 equal 1, 3. Repeats are
    // kept, so 1, 1, 3 differs from 1, 3.
    std::sort(s.begin(), s.end());
    return s;
}

// What the amount means depends on the type: a quantity for GOLD and DIAMOND, a fighter id for
// CHARACTER. The caller must pass a fighter table that loaded, or each fighter reward would be
// reported as unknown.
void CheckReward(Checker& c, const std::string& where, const RewardData& r, const ConfigFighter& fighters) {
    switch (r._Type) {
        case RewardType::GOLD:
        case RewardType::DIAMOND:
            c.Expect(r.OriginAmount() >= 0, where + "._Amount", "negative amount");
            break;
        case RewardType::CHARACTER:
            // The cast is there only to call GetRecord through a const reference; the result is
            // just compared with null.
            c.Expect(const_cast<ConfigFighter&>(fighters).GetRecord(r.OriginAmount()) != nullptr,
                     where + "._Amount",
                     "fighter " + std::to_string(r.OriginAmount()) + " is not in the fighter table");
            break;
        case RewardType::CUSTOM:
            c.Error(where + "._Type", "CUSTOM rewards are not used in content");
            break;
    }
}

// A stage template's playable area (its MapInfo): left of right, floor below ceiling, both spawn
// points named. Read from the template's JSON, so nothing is built.
void CheckStage(Checker& c, const std::string& path) {
    std::string error;
    auto j = LoadJson(path, error);
    if (!j) return c.Error(path, error);
    // Stays null when the file is not an object or has no components, and the loop condition tests
    // for null before it asks for the size.
    const record::Json* comps = j->is_object() && j->contains("components") ? &(*j)["components"] : nullptr;
    const record::Json* info = nullptr;
    std::string where;
    // The type is compared as a JSON value, so a component whose type is absent or not a string
    // simply does not match. With more than one MapInfo the last one is used.
    for (size_t i = 0; comps && comps->is_array() && i < comps->size(); ++i)
        if ((*comps)[i].is_object() && (*comps)[i].value("type", record::Json()) == "MapInfo") {
            info = &(*comps)[i];
            where = path + ".components[" + std::to_string(i) + "](MapInfo)";
        }
    // Without a MapInfo there is no area to judge, so the remaining checks are skipped.
    if (!info) return c.Error(path + ".components", "a stage needs a MapInfo on its root");
    MapArea area;
    std::vector<std::string> errors;
    record::RecordReader::ReadRecord(*info, area, where, &errors);
    for (const std::string& e : errors) {
        // Reader errors arrive as one "field: reason" text, which is cut at the first ": " to fit
        // Error's two parts. For instance "x.left: bad value" becomes "x.left" and "bad value"; a
        // text without the separator is used whole as the place, with "unreadable" as the reason.
        const size_t colon = e.find(": ");
        c.Error(e.substr(0, colon), colon == std::string::npos ? "unreadable" : e.substr(colon + 2));
    }
    // After a read error the area may mix read values with defaults, and comparing those would
    // give misleading messages.
    if (!errors.empty()) return;
    // Both comparisons are strict, so an area with no width or no height is refused as well.
    c.Expect(area.left < area.right, where + ".left",
             "must be left of right (" + std::to_string(area.right) + ")");
    c.Expect(area.ground < area.sky, where + ".ground",
             "must be below sky (" + std::to_string(area.sky) + ")");
    c.Expect(!area.p1SpawmPoint.empty() && !area.p2SpawmPoint.empty(), where,
             "needs p1SpawmPoint and p2SpawmPoint");
}

// A fighter given as a reward must start locked: a free one would grant nothing.
void CheckLockedFighter(Checker& c, const std::string& where, const RewardData& r, const ConfigFighter& fighters) {
    // Currency rewards have no fighter behind them, and here the amount would be mistaken for an
    // id.
    if (r._Type != RewardType::CHARACTER) return;
    const ConfigFighterRecord* f = const_cast<ConfigFighter&>(fighters).GetRecord(r.OriginAmount());
    // An id missing from the table gives null and is passed over, because CheckReward, called
    // beside this check, already reports it.
    if (f && f->price_type == CurrencyType::GOLD && f->unlock_price == 0)
        c.Error(where + "._Amount", "fighter " + std::to_string(f->id) + " is free from the start: the reward would grant nothing");
}

}  // namespace

// Loads all the tables first and then checks them group by group, because the groups refer to each
// other: story rows name fighters and stages, and WIN-priced fighters need a story or gift reward.
// It works on local tables and leaves those of ConfigDataManager alone; the CharacterInfo cache is
// the shared state it clears. An asset that fails to load is reported and its own group is
// skipped, while the other groups still run.
ValidationReport ValidateAll() {
    ValidationReport report;
    Checker c(report);
    // Forces the levels to be read from disk, so the report reflects the files as they are now and
    // not an earlier load.
    CharacterInfo::ClearCache();

    const std::string fp = ConfigDataManager::FIGHTER_PATH;
    ConfigFighter fighters;
    ConfigBattleMap maps;
    ConfigAI ai;
    ConfigDailyMission missions;
    bool haveFighters = Load(c, fp, "ConfigFighter", fighters);
    bool haveMaps = Load(c, ConfigDataManager::BATTLE_MAP_PATH, "ConfigBattleMap", maps);
    bool haveAI = Load(c, ConfigDataManager::AI_PATH, "ConfigAI", ai);
    bool haveMissions = Load(c, ConfigDataManager::DAILY_MISSION_PATH, "ConfigDailyMission", missions);

    // Fighters a player can win through the story or the daily gifts. It is filled before the
    // roster group, which looks WIN-priced fighters up in it.
    std::set<int> storyOrGiftFighters;
    ConfigStoryMode story;
    ConfigDailyReward gifts;
    ConfigGameModeList modes;
    bool haveStory = Load(c, GlobalInfo::STORY_PATH, "ConfigStoryMode", story);
    bool haveGifts = Load(c, GlobalInfo::DAILY_REWARD_PATH, "ConfigDailyReward", gifts);
    bool haveModes = Load(c, GlobalInfo::GAME_MODE_PATH, "ConfigGameMode", modes);
    // This asset only has to load and parse; its fields are not checked here.
    if (std::string e; !LoadJson(GlobalInfo::LOOK_PATH, e)) c.Error(GlobalInfo::LOOK_PATH, e);
    std::vector<TimerServerFormat> timeServers;
    // Uses the loader of TimeServer itself, so the settings are judged by the same rules the
    // service reads them with.
    if (std::string e; !TimeServer::LoadSettings(timeServers, e)) c.Error(TimeServer::SETTINGS_PATH, e);

    // Only CHARACTER rewards count, since for the other types the amount is a quantity and would
    // enter the set as a false id.
    if (haveStory)
        for (auto& m : story.Data)
            if (m.Reward._Type == RewardType::CHARACTER) storyOrGiftFighters.insert(m.Reward.OriginAmount());
    if (haveGifts)
        for (auto& r : gifts.OriginReward)
            if (r._Type == RewardType::CHARACTER) storyOrGiftFighters.insert(r.OriginAmount());

    // Gathers skill use over the levels of all fighters, so its report can come only after the
    // whole roster has been walked.
    SkillUse skillUse;

    // ---- roster ----
    if (haveFighters) {
        auto& rows = fighters.records;
        c.Expect(rows.size() >= 16, fp + ".records",
                 "needs at least 16 fighters, has " + std::to_string(rows.size()));
        std::set<int> ids;
        std::set<int> rarities;
        // This and the flags below sum up the roster during the loop; the rules about the roster
        // as a whole are checked once, after it.
        int freeCount = 0;
        bool adsBelow3 = false, diamond = false, pricedGold = false;
        std::set<int> realMoneyPrices;
        int casino = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto& r = rows[i];
            std::string w = fp + ".records[" + std::to_string(i) + "]";
            // insert reports false in second when the id was already there, so the first row with
            // an id passes and each repeat gives an error.
            c.Expect(ids.insert(r.id).second, w + ".id", "duplicate id " + std::to_string(r.id));
            c.Expect(!r.name.empty(), w + ".name", "empty");
            c.Expect(r.unlock_price >= 0, w + ".unlock_price", "negative");
            rarities.insert(static_cast<int>(r.rarity));
            // Free means GOLD with price 0. A price of 0 in another type does not count, so this
            // test must agree with the one in CheckLockedFighter.
            bool isFree = r.price_type == CurrencyType::GOLD && r.unlock_price == 0;
            // Adds 1 for a free fighter and 0 otherwise.
            freeCount += isFree;
            pricedGold |= r.price_type == CurrencyType::GOLD && r.unlock_price > 0;
            diamond |= r.price_type == CurrencyType::DIAMOND;
            adsBelow3 |= r.price_type == CurrencyType::ADS && r.unlock_price < 3;
            casino += r.price_type == CurrencyType::CASINO;
            // Keeps the distinct prices, because the rule after the loop asks for the values 1, 2
            // and 3 and not for a number of fighters.
            if (r.price_type == CurrencyType::REAL_MONEY) realMoneyPrices.insert(r.unlock_price);
            // A WIN fighter is obtained through a reward, so one that neither the story nor the
            // gifts give is reported.
            if (r.price_type == CurrencyType::WIN)
                c.Expect(storyOrGiftFighters.count(r.id) > 0, w + ".price_type",
                         "a WIN-priced fighter must be a story or gift reward");
            if ((r.id == 14 || r.id == 15))
                c.Expect(!isFree, w + ".price_type", "the wheel's fighters 14 and 15 start locked");

            auto levels = r.GetLevelData();
            // Empty parts count here: "a,b," has three entries and passes this test, and its third
            // entry is then reported below as an empty level name.
            c.Expect(levels.size() == 3, w + ".level_data",
                     "needs three power levels (base and two transformations)");
            std::vector<int> firstSounds;
            bool haveBase = false;  // the later levels are compared with a base level that loaded
            for (size_t lv = 0; lv < levels.size(); ++lv) {
                // Used for messages only; the level itself is loaded by its name.
                const std::string path = GameConfig::FighterConfigPath(levels[lv]);
                std::string error;
                // An empty name is not passed to Load, so error stays empty and the message below
                // falls back to "empty level name".
                auto info = levels[lv].empty() ? nullptr : CharacterInfo::Load(levels[lv], &error);
                if (!info) {
                    c.Error(w + ".level_data", error.empty() ? "empty level name" : error);
                    // A level that did not load has nothing to check, but the fighter's other
                    // levels are still examined.
                    continue;
                }
                CheckLevel(c, path, *info);
                skillUse.AddLevel(*info);
                if (lv == 0) {
                    // The first level sets the sound slots that the two transformations must match
                    // exactly, repeats included.
                    firstSounds = SoundSlots(*info);
                    haveBase = true;
                } else if (haveBase) {
                    c.Expect(SoundSlots(*info) == firstSounds, path + ".soundData",
                             "sound slots differ from the base level");
                }
            }
        }
        // The ids 0 to 15 must all exist. Further ids are allowed, so the roster can grow past 16
        // without a change here.
        for (int id = 0; id < 16; ++id)
            c.Expect(ids.count(id) > 0, fp + ".records", "no fighter with id " + std::to_string(id));
        // GetRecord may give null for a missing id, so the pointer is tested before its price is
        // read.
        for (int id : {0, 2}) {
            auto* r = fighters.GetRecord(id);
            c.Expect(
                r && r->price_type == CurrencyType::GOLD && r->unlock_price == 0, fp + ".records",
                "fighter " + std::to_string(id) + " must be free (GOLD, price 0): the first battle uses it");
        }
        // The count includes fighters 0 and 2, which the check above wants free, so 4 stands for
        // those two plus two others.
        c.Expect(freeCount >= 4, fp + ".records", "needs at least two free fighters besides 0 and 2");
        c.Expect(adsBelow3, fp + ".records", "needs an ADS fighter priced below 3 views");
        c.Expect(casino >= 2, fp + ".records", "needs CASINO-priced fighters for the wheel");
        for (int p : {1, 2, 3})
            c.Expect(realMoneyPrices.count(p) > 0, fp + ".records",
                     "no REAL_MONEY fighter with unlock_price " + std::to_string(p));
        c.Expect(diamond, fp + ".records", "needs a DIAMOND-priced fighter");
        c.Expect(pricedGold, fp + ".records", "needs a GOLD-priced fighter");
        // The set holds each rarity once, so a size of 4 means four different values occur,
        // however many fighters share them.
        c.Expect(rarities.size() == 4, fp + ".records", "rarities must cover all four");
        skillUse.Report(report);
    }

    // ---- AI ----
    if (haveAI) {
        const std::string p = ConfigDataManager::AI_PATH;
        std::set<int> ids;
        // Each difficulty value from 0 up to kDifficultyCount needs at least one AI level, or
        // GetAiLevel would return an empty list for it.
        for (int d = 0; d < kDifficultyCount; ++d)
            c.Expect(!ai.GetAiLevel(d).empty(), p + ".records",
                     "no level for difficulty " + ToString(GameDifficult(d)));
        for (size_t i = 0; i < ai.records.size(); ++i) {
            auto& r = ai.records[i];
            std::string w = p + ".records[" + std::to_string(i) + "]";
            c.Expect(ids.insert(r.id).second, w + ".id", "duplicate id");
            c.Expect(r.diffcult >= 0 && r.diffcult < kDifficultyCount, w + ".diffcult", "not a difficulty");
            // Rates supplies the key with the value, so an error names the exact field, such as
            // "records[2].melee_rate". Both 0 and 100 are accepted.
            for (auto& [name, v] : r.Rates())
                c.Expect(v >= 0 && v <= 100, w + "." + name, "chance outside 0-100");
            // A distance of 0 is refused, while a delay of 0 is allowed.
            c.Expect(r.melee_range > 0 && r.defend_move_range > 0 && r.strong_atk_range > 0, w,
                     "distances must be above 0");
            c.Expect(r.action_delay >= 0 && r.think_delay >= 0, w, "negative delay");
        }
    }

    // ---- stages ----
    if (haveMaps) {
        const std::string p = ConfigDataManager::BATTLE_MAP_PATH;
        c.Expect(maps.records.size() >= 4, p + ".records", "needs at least 4 stages");
        std::set<int> ids;
        for (size_t i = 0; i < maps.records.size(); ++i) {
            std::string w = p + ".records[" + std::to_string(i) + "]";
            c.Expect(ids.insert(maps.records[i].id).second, w + ".id", "duplicate id");
            // The template is opened only when a prefab is named, because an empty name would add
            // a second, less clear error for the same row.
            if (c.Expect(!maps.records[i].prefab.empty(), w + ".prefab", "empty"))
                CheckStage(c, GameConfig::MapPath(maps.records[i].prefab));
        }
    }

    // ---- daily missions ----
    if (haveMissions) {
        const std::string p = ConfigDataManager::DAILY_MISSION_PATH;
        // Looks for missing missions, while the loop below looks for ids that should not be there;
        // together they pin the set to exactly these four.
        for (int id : {1, 2, 4, 5})
            c.Expect(missions.GetRecord(id) != nullptr, p + ".records", "no mission with id " + std::to_string(id));
        std::set<int> ids;
        for (size_t i = 0; i < missions.records.size(); ++i) {
            std::string w = p + ".records[" + std::to_string(i) + "]";
            int id = missions.records[i].id;
            c.Expect(ids.insert(id).second, w + ".id", "duplicate id " + std::to_string(id));
            // The game counts only 1 (versus), 2 (tournament), 4 (wheel spins) and 5 (claims).
            c.Expect(id == 1 || id == 2 || id == 4 || id == 5, w + ".id",
                     "nothing counts mission " + std::to_string(id) + ": it could never be claimed");
            c.Expect(!missions.records[i].desciption.empty(), w + ".desciption", "empty");
            c.Expect(missions.records[i].target > 0, w + ".target", "must be above 0");
            // Claiming the other missions is what counts the claim mission.
            if (id == 5)
                c.Expect(missions.records[i].target <= static_cast<int>(missions.records.size()) - 1,
                         w + ".target", "more claims than there are other missions");
            // Skipped without a fighter table, since a fighter reward is checked by looking its id
            // up there.
            if (haveFighters) CheckReward(c, w + ".reward_info", missions.records[i].reward_info, fighters);
        }
    }

    // ---- story ----
    if (haveStory) {
        const std::string p = GlobalInfo::STORY_PATH;
        auto& d = story.Data;
        c.Expect(d.size() == 30, p + ".Data", "needs 30 missions, has " + std::to_string(d.size()));
        for (size_t i = 0; i < d.size(); ++i) {
            std::string w = p + ".Data[" + std::to_string(i) + "]";
            auto& m = d[i];
            c.Expect(m.CharacterIds.size() == 2, w + ".CharacterIds", "needs two enemy fighters");
            // Guards the two index accesses; a list of another length was already reported above.
            if (m.CharacterIds.size() == 2)
                c.Expect(m.CharacterIds[0] != m.CharacterIds[1], w + ".CharacterIds",
                         "the same fighter twice");
            if (haveFighters)
                for (int id : m.CharacterIds)
                    c.Expect(fighters.GetRecord(id) != nullptr, w + ".CharacterIds",
                             "fighter " + std::to_string(id) + " is not in the table");
            // MapId is a row position in the stage table and not a stage id: with 4 stages the
            // valid values are 0 to 3. Reordering that table therefore changes where the missions
            // take place.
            if (haveMaps)
                c.Expect(m.MapId >= 0 && m.MapId < static_cast<int>(maps.records.size()), w + ".MapId",
                         "not a stage row");
            c.Expect(m.HPScale > 0 && m.DamageScale > 0, w, "scales must be above 0");
            // The first mission has none before it. From the second on, a scale may stay equal or
            // rise: 1.0, 1.0, 1.2 passes and 1.2, 1.1 does not.
            if (i > 0) {
                c.Expect(m.HPScale >= d[i - 1].HPScale, w + ".HPScale",
                         "must not drop below the mission before");
                c.Expect(m.DamageScale >= d[i - 1].DamageScale, w + ".DamageScale",
                         "must not drop below the mission before");
            }
            // Compares in both directions, so a missing boss and a boss in the wrong place are
            // both errors. With 30 missions the bosses sit at indexes 5, 11, 17, 23 and 29.
            c.Expect(m.IsBoss == (i % 6 == 5), w + ".IsBoss", "bosses close every section of six");
            if (haveFighters) {
                // The two checks complete each other: the first reports a fighter that is not in
                // the table, the second one that is there but free.
                CheckReward(c, w + ".Reward", m.Reward, fighters);
                CheckLockedFighter(c, w + ".Reward", m.Reward, fighters);
            }
        }
        // Fighters 0 and 2 are the ones the roster rule reserves for the first battle, so neither
        // may stand on the enemy side.
        if (!d.empty() && d[0].CharacterIds.size() == 2)
            for (int id : d[0].CharacterIds)
                c.Expect(id != 0 && id != 2, p + ".Data[0].CharacterIds",
                         "the first battle's enemies must not be 0 or 2");
    }

    // ---- daily gifts ----
    if (haveGifts) {
        const std::string p = GlobalInfo::DAILY_REWARD_PATH;
        c.Expect(gifts.OriginReward.size() == 14, p + ".OriginReward", "needs 14 gifts");
        // The two lists are matched by index, so they must be equally long.
        c.Expect(gifts.AlternativeReward.size() == gifts.OriginReward.size(), p + ".AlternativeReward",
                 "needs one alternative per gift");
        for (size_t i = 0; i < gifts.OriginReward.size(); ++i) {
            std::string w = p + ".OriginReward[" + std::to_string(i) + "]";
            if (haveFighters) {
                CheckReward(c, w, gifts.OriginReward[i], fighters);
                CheckLockedFighter(c, w, gifts.OriginReward[i], fighters);
            }
            // The index is tested against the second list because a length mismatch was only
            // reported above and did not stop the loop.
            if (gifts.OriginReward[i]._Type == RewardType::CHARACTER && i < gifts.AlternativeReward.size()) {
                auto t = gifts.AlternativeReward[i]._Type;
                c.Expect(t == RewardType::GOLD || t == RewardType::DIAMOND,
                         p + ".AlternativeReward[" + std::to_string(i) + "]",
                         "a fighter gift needs a currency alternative");
            }
        }
        // Indexes count from 0, so 6 and 13 are days 7 and 14. A day beyond a short list is
        // skipped, as the wrong length was already reported.
        for (size_t day : {6u, 13u})
            if (day < gifts.OriginReward.size())
                c.Expect(gifts.OriginReward[day]._Type == RewardType::CHARACTER,
                         p + ".OriginReward[" + std::to_string(day) + "]", "days 7 and 14 give a fighter");
    }

    // ---- per-mode settings ----
    if (haveModes) {
        const std::string p = GlobalInfo::GAME_MODE_PATH;
        // Entries are found by position, with the GameMode value as the index, so their order
        // matters as much as their number.
        c.Expect(modes.Modes.size() == kGameModeCount, p + ".Modes", "needs one entry per game mode (5)");
        for (size_t i = 0; i < modes.Modes.size(); ++i) {
            std::string w = p + ".Modes[" + std::to_string(i) + "]";
            c.Expect(modes.Modes[i].Rewards.size() == kDifficultyCount, w + ".Rewards",
                     "needs one reward per difficulty");
            // Testing haveFighters in the loop condition skips the reward checks altogether when
            // there is no fighter table.
            for (size_t k = 0; k < modes.Modes[i].Rewards.size() && haveFighters; ++k)
                CheckReward(c, w + ".Rewards[" + std::to_string(k) + "]", modes.Modes[i].Rewards[k],
                            fighters);
        }
        // Makes sure the list reaches the SURVIVAL entry before it is indexed.
        if (modes.Modes.size() > static_cast<size_t>(GameMode::SURVIVAL))
            for (auto& r : modes.Modes[static_cast<size_t>(GameMode::SURVIVAL)].Rewards)
                c.Expect(r._Type == RewardType::GOLD, p + ".Modes[2].Rewards", "survival pays gold");
    }

    // ---- packs ----
    CheckPackCatalogue(IAPManager::DefaultPackageConfig, haveFighters ? &fighters : nullptr, report.errors);

    // ---- sprite recipes ----
    // A glow cut by its canvas shows as a hard-edged box in play.
    namespace fs = std::filesystem;
    // With an error code the walk does not throw: a folder that cannot be opened sets ec, and the
    // loop then ends or never starts.
    std::error_code ec;
    const fs::path sprites = fs::path(AssetRoot()) / "Sprites";
    for (fs::recursive_directory_iterator it(sprites, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string suffix = ".sprite.json";
        // The length test comes first so that the subtraction in substr cannot wrap, and it also
        // passes over a file named just ".sprite.json".
        if (!it->is_regular_file() || name.size() <= suffix.size() ||
            name.substr(name.size() - suffix.size()) != suffix)
            continue;
        // Turns a file path back into a resource path with forward slashes and no ".json":
        // "Sprites/fx/a.sprite.json" under the root becomes "Sprites/fx/a.sprite", the form
        // LoadJson expects.
        std::string rel = fs::relative(it->path(), AssetRoot()).generic_string();
        rel = rel.substr(0, rel.size() - std::string(".json").size());
        std::string error;
        auto recipe = LoadJson(rel, error);
        if (!recipe) {
            c.Error(rel, error);
            continue;
        }
        // An empty answer means the glow fits; otherwise the text is the reason and goes into the
        // report as it is.
        if (std::string why = eng::GlowOutsideCanvas(*recipe); !why.empty()) c.Error(rel, why);
    }

    // Drops the levels this run loaded, so later users read their own copies from disk.
    CharacterInfo::ClearCache();
    return report;
}

}  // namespace content
