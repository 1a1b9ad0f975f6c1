// Progress record: load repairs and range checks, and the operations.
#include "foundation/progress/GameData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Saturate.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/ProgressScreens.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"
#include "services/TrackingManager.h"

namespace {

// Holds the progress record in memory, repairs it on load and applies each game operation to it.
// SetData replaces the whole record from saved text and runs its repairs in a fixed order, and
// GetData writes the record back out. Operations change the record and then set the changed flag
// through Mark. The four timers exist twice, as text in the record and as parsed times in members,
// so both are written together. Flags for boosters in use live outside the record and are not
// saved.
constexpr size_t kMaxProgressEntries = 10000;  // far above any roster; bounds a hostile file

template <class T>
std::vector<T> ResizeArray(const std::vector<T>& input, size_t length, T defaultValue) {
    return Utility::ResizeArray(input, static_cast<int>(length), defaultValue);
}

// Timers keep whole seconds: the saved text then parses back to exactly the same time.
eng::DateTime NowSeconds() {
    eng::DateTime t = Utility::GetCurrentTime();
    t.ticks -= t.ticks % eng::DateTime::kTicksPerSecond;
    return t;
}

template <class T>
bool ValidIndex(T e, int count) {
    int i = static_cast<int>(e);
    return i >= 0 && i < count;
}

// Null also when the fighter table is not loaded, so callers handle a missing table and an unknown
// id in the same way.
ConfigFighterRecord* FindFighter(int id) {
    auto& table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

}  // namespace

void GameData::RegisterSaveData() { SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this); }

nlohmann::ordered_json GameData::GetData() { return record::RecordWriter::Write(mData); }

// Gives 0 while GlobalInfo does not exist. SetData sizes the mission lists and clamps the story
// progress with this count, so the story configuration has to be ready before a save is loaded.
int GameData::StoryMissionCount() const {
    GlobalInfo* g = GlobalInfo::I();
    return g ? static_cast<int>(g->GetConfigStoryMode().Data.size()) : 0;
}

// Checks from the outside in and returns the first problem as text, or an empty string when there
// is none. With three fields missing it names the first and adds "(and 2 more)".
std::string GameData::ReadError(const std::string& data) const {
    std::string parseError;
    auto j = safejson::Parse(data, &parseError);
    if (!j) return "does not parse (" + parseError + ")";
    if (!j->is_object()) return "not a JSON object";
    auto missing = record::MissingFields<SaveGameData>(*j);
    if (!missing.empty())
        return "no " + missing.front() +
               (missing.size() > 1 ? " (and " + std::to_string(missing.size() - 1) + " more)" : "");
    std::vector<std::string> errors;
    // The trial read fills a throwaway record, so checking a text leaves the live progress
    // untouched.
    SaveGameData probe;
    record::RecordReader::ReadRecord(*j, probe, SAVE_KEY, &errors);
    return errors.empty() ? std::string() : errors.front();
}

void GameData::SetData(const std::string& data) {
    // Starting from a fresh record keeps values of an earlier load from showing through where the
    // new text has none.
    mData = SaveGameData{};
    ReadSectionRecord(data, SAVE_KEY, mData);
    // Runs before the repairs because they rely on its ranges, such as a story progress that is
    // not negative.
    RangeCheck();

    // This raises the version to 4 at once, so the "<= 3" test further down matches only a save of
    // version 3.
    if (mData.SAVE_VERSION <= 2) {
        mData.TutorialStep = 2;
        mData.SAVE_VERSION = CURRENT_SAVE_VERSION;
    }

    if (!mData.LastSelectFighters) {
        mData.LastSelectFighters = std::vector<int>{-1, 2};
        // With no saved picks, a version 3 save ends with {0, 2} and a version 4 save keeps {-1,
        // 2}.
        if (mData.SAVE_VERSION <= 3) (*mData.LastSelectFighters)[0] = 0;
    } else if (mData.LastSelectFighters->size() != 2) {
        auto& s = *mData.LastSelectFighters;
        // The filler -1 marks added slots, which the next two lines turn into the defaults 0 and
        // 2. A list that already has two entries skips this branch, so a -1 saved in it stays.
        s = ResizeArray(s, 2, -1);
        if (s[0] < 0) s[0] = 0;
        if (s[1] < 0) s[1] = 2;
    }
    if (ConfigDataManager::configFighter) {
        // A saved pick of a fighter the table no longer has would reach menus as a bad id.
        auto& s = *mData.LastSelectFighters;
        // Negative values are skipped because -1 is a permitted "no id" value here and would not
        // be found in the table.
        if (s[0] >= 0 && !FindFighter(s[0])) s[0] = 0;
        if (s[1] >= 0 && !FindFighter(s[1])) s[1] = 2;
    }

    // An absent list is filled with defaults, while one of the wrong length is resized instead of
    // being replaced. The lists below follow the same pattern, so a changed count does not reset
    // them outright.
    if (!mData.ModeDifficult) mData.ModeDifficult = std::vector<GameDifficult>(kGameModeCount, GameDifficult::EASY);
    else if (mData.ModeDifficult->size() != kGameModeCount)
        mData.ModeDifficult = ResizeArray(*mData.ModeDifficult, kGameModeCount, GameDifficult::EASY);

    if (!mData.BoosterNum) mData.BoosterNum = std::vector<int>(kBoosterCount, 0);
    else if (mData.BoosterNum->size() != kBoosterCount) mData.BoosterNum = ResizeArray(*mData.BoosterNum, kBoosterCount, 0);

    // A player with no saved list starts with one chest in the first slot; slots added to an
    // existing list start with none.
    if (!mData.FreeChests) mData.FreeChests = std::vector<int>{1, 0, 0, 0};
    else if (mData.FreeChests->size() != kRarityCount) mData.FreeChests = ResizeArray(*mData.FreeChests, kRarityCount, 0);

    const size_t n = static_cast<size_t>(StoryMissionCount());
    // The cast cannot wrap to a huge number, since RangeCheck has already raised a negative
    // progress to 0.
    const size_t progress = static_cast<size_t>(mData.StoryModeProgress);
    if (!mData.StoryModeCompleteRank || mData.StoryModeCompleteRank->size() != n) {
        auto rank = mData.StoryModeCompleteRank ? ResizeArray(*mData.StoryModeCompleteRank, n, uint8_t{0})
                                                : std::vector<uint8_t>(n, 0);
        // Missions below the progress count as completed, so they get at least rank 1. With
        // progress 3 of 5 and no saved list, the ranks become 1, 1, 1, 0, 0. A rank above 0 is
        // kept, and a list of the right length does not come here at all.
        for (size_t i = 0; i < progress && i < n; ++i)
            if (rank[i] == 0) rank[i] = 1;
        mData.StoryModeCompleteRank = std::move(rank);
    }
    if (!mData.StoryModePlayTime || mData.StoryModePlayTime->size() != n) {
        auto plays = mData.StoryModePlayTime ? ResizeArray(*mData.StoryModePlayTime, n, int16_t{0})
                                             : std::vector<int16_t>(n, 0);
        // The same rule for play counts: a mission already passed was played at least once.
        for (size_t i = 0; i < progress && i < n; ++i)
            if (plays[i] == 0) plays[i] = 1;
        mData.StoryModePlayTime = std::move(plays);
    }

    // Fighters priced at 0 gold are granted on every load, so one added to the table later also
    // reaches old saves. UnlockFighter returns early for a fighter already above level 0. This has
    // to follow RangeCheck, which rebuilds the fighter entries.
    if (auto& table = ConfigDataManager::configFighter) {
        for (auto& r : table->records)
            if (r.price_type == CurrencyType::GOLD && r.unlock_price == 0)
                UnlockFighter(r.id, FighterUnlockReason::FREE, "first_launch");
    }

    RepairTimes();
    // Stamped last, once the steps that depend on the old version have run.
    mData.SAVE_VERSION = CURRENT_SAVE_VERSION;
    // Set even when nothing needed repair, so that the next save can store the record in its
    // current form.
    mDataChanged = true;
}

// Forces loaded values into the ranges the operations work with. Lists that are absent are passed
// over here, because SetData creates them afterwards.
void GameData::RangeCheck() {
    auto& d = mData;
    // These have a lower bound only: -5 becomes 0, while a large value stays.
    for (int* v : {&d.SoftCurrency, &d.HardCurrency, &d.WinRecord, &d.LostRecord, &d.MatchCount,
                   &d.StoryBonusClaimed, &d.TutorialStep, &d.SessionNumber, &d.CasinoSpinTime})
        *v = std::max(*v, 0);
    d.AdsGiftClaimed = std::clamp(d.AdsGiftClaimed, 0, MaxAdsGift);
    // -1 is the record's default, so lower values are folded into it.
    if (d.LastBuySingleFighter < -1) d.LastBuySingleFighter = -1;
    // The upper end is included: with 10 missions a progress of 10 is valid and means that all are
    // passed.
    d.StoryModeProgress = std::clamp(d.StoryModeProgress, 0, StoryMissionCount());
    // A saved count above 999999 drops to exactly that number, which still reads as permanent.
    if (d.BoosterNum)
        for (int& b : *d.BoosterNum) b = std::clamp(b, 0, PermanentBooster);
    if (d.FreeChests)
        for (int& c : *d.FreeChests) c = std::clamp(c, 0, 999999);
    if (d.StoryModeCompleteRank)
        for (uint8_t& r : *d.StoryModeCompleteRank) r = std::min<uint8_t>(r, 3);
    if (d.StoryModePlayTime)
        for (int16_t& p : *d.StoryModePlayTime) p = std::max<int16_t>(p, 0);

    // Fighter entries: real ids only, one entry per id (the first wins, as look-ups do).
    std::deque<CharacterSaveInfo> kept;
    // Remembers the ids already kept, so a repeat is found without searching the kept entries
    // again.
    std::unordered_set<int> ids;
    for (auto& e : d.CharacterProgress) {
        if (kept.size() >= kMaxProgressEntries) break;
        // insert reports false for an id it already holds: from entries 5, 7, 5 the first 5 and
        // the 7 are kept.
        if (e.Id() < 0 || !ids.insert(e.Id()).second) continue;
        e.Clamp();
        kept.push_back(e);
    }
    d.CharacterProgress = std::move(kept);

    UnlockProgress ads;
    // A pair with a negative count is dropped rather than set to 0; GetAdsUnlockProgress answers 0
    // for an absent id anyway.
    for (auto& [id, count] : d.AdsUnlockProgress.items)
        if (id >= 0 && count >= 0 && ads.size() < kMaxProgressEntries) ads.items.emplace_back(id, count);
    d.AdsUnlockProgress = std::move(ads);
    ItemPurchaseData packs;
    // Packs follow the same rule, as GetPurchaseTime also answers 0 for a name it does not find.
    for (auto& [name, count] : d.PurchaseData.items)
        if (count >= 0 && packs.size() < kMaxProgressEntries) packs.items.emplace_back(name, count);
    d.PurchaseData = std::move(packs);
}

// Fills the parsed timers from their saved text. Text that does not parse becomes a time 365 days
// back, so the wait counts as over and the player is not locked out of the gift.
void GameData::RepairTimes() {
    const DateTime yearAgo = NowSeconds().AddDays(-365);
    // Ties each text to its parsed twin, so one loop keeps both sides in step. A new timer needs
    // an entry here as well as a field in the record.
    struct Slot {
        std::string* text;
        DateTime* parsed;
    } slots[] = {{&mData.NextCasinoTime, &mNextCasinoTime},
                 {&mData.NextFreeChestTime, &mNextChestTime},
                 {&mData.NextFreeGoldTime, &mNextFreeGoldTime},
                 {&mData.NextFreeDiamondTime, &mNextFreeDiamondTime}};
    for (auto& s : slots) {
        if (auto t = DateTime::Parse(*s.text)) {
            *s.parsed = *t;
        } else {
            *s.parsed = yearAgo;
            *s.text = yearAgo.ToIso();
        }
    }
}

// ---- currencies ----

void GameData::AddSoftCurrency(int amount) {
    // The balance changes before the event is raised, so listeners that read it see the new
    // amount.
    mData.SoftCurrency = SatAdd(mData.SoftCurrency, amount);
    GameTracking::EarnVirtualCurrency(CurrencyType::GOLD, amount);
    EventOnSoftCurrencyChanged();
    Mark();
}

bool GameData::UseSoftCurrency(int amount) {
    // Without this test -50 would pass the balance check, and subtracting it would add 50.
    if (amount < 0) {
        eng::log::Warning("UseSoftCurrency: negative amount refused");
        return false;
    }
    // With 30 gold and an amount of 50, the store popup is requested, nothing is taken and the
    // result is false, so callers must hand over goods only on true. An amount of 0 succeeds.
    if (mData.SoftCurrency < amount) {
        ProgressScreens::Push(GlobalInfo::UIPopupGoldIAP);
        return false;
    }
    mData.SoftCurrency -= amount;
    GameTracking::SpendVirtualCurrency(CurrencyType::GOLD, amount);
    EventOnSoftCurrencyChanged();
    Mark();
    return true;
}

void GameData::AddHardCurrency(int amount) {
    mData.HardCurrency = SatAdd(mData.HardCurrency, amount);
    GameTracking::EarnVirtualCurrency(CurrencyType::DIAMOND, amount);
    EventOnHardCurrencyChanged();
    Mark();
}

bool GameData::UseHardCurrency(int amount) {
    // The same guard as for gold: a negative price would raise the balance.
    if (amount < 0) {
        eng::log::Warning("UseHardCurrency: negative amount refused");
        return false;
    }
    // A shortage leaves the diamonds untouched and only asks for the store popup; buying there
    // does not resume this call.
    if (mData.HardCurrency < amount) {
        ProgressScreens::Push(GlobalInfo::UIPopupDiamondIAP);
        return false;
    }
    mData.HardCurrency -= amount;
    GameTracking::SpendVirtualCurrency(CurrencyType::DIAMOND, amount);
    EventOnHardCurrencyChanged();
    Mark();
    return true;
}

// ---- fighters ----

CharacterSaveInfo& GameData::GetCharacterProgress(int id) {
    // A linear search in stored order; RangeCheck removes repeated ids on load so that one entry
    // answers for each fighter.
    for (auto& e : mData.CharacterProgress)
        if (e.Id() == id) return e;
    // Asking about an unknown id adds an entry and marks the record. Even IsUnlockedFighter can
    // therefore change the save, which is why neither method is const.
    mData.CharacterProgress.emplace_back(id, 0, 0);
    Mark();
    return mData.CharacterProgress.back();
}

bool GameData::IsUnlockedFighter(int id) { return GetCharacterProgress(id).CurrentLevel() > 0; }

// Returns true only when this call did the unlocking. An unknown id or a fighter already unlocked
// gives false, with no tracking and no event, so callers may repeat the call.
bool GameData::UnlockFighter(int id, FighterUnlockReason reason, const std::string& location) {
    ConfigFighterRecord* r = FindFighter(id);
    // Tested before the look-up below, which would otherwise store an entry for an id the table
    // does not have.
    if (!r) return false;
    CharacterSaveInfo& entry = GetCharacterProgress(id);
    if (entry.CurrentLevel() > 0) return false;
    entry.LevelUp();
    // Fighters with a price of 0, such as those granted during a load, are left out of the unlock
    // tracking.
    if (r->unlock_price > 0) GameTracking::TrackUnlockFighter(id, reason, location);
    if (reason == FighterUnlockReason::IAP_SINGLE) GameTracking::TrackBuySingleFighter(id);
    EventOnCharacterUnlocked();
    Mark();
    return true;
}

// Reads the entries directly, because IsUnlockedFighter may add one and this method is const.
std::vector<int> GameData::GetUnlockedFighters() const {
    std::vector<int> out;
    for (auto& e : mData.CharacterProgress)
        if (e.CurrentLevel() > 0) out.push_back(e.Id());
    return out;
}

// Here unlock_price is a number of ad views, not an amount of money. With a price of 3, the first
// two views return false and the third unlocks the fighter. True means the target is reached, so
// later calls return true as well.
bool GameData::AddAdsUnlockProgress(int id, const std::string& location) {
    ConfigFighterRecord* r = FindFighter(id);
    if (!r) return false;  // only table fighters collect ad views
    int& count = mData.AdsUnlockProgress[id];
    count = SatAdd(count, 1);
    Mark();
    if (count < r->unlock_price) return false;
    UnlockFighter(id, FighterUnlockReason::ADS, location);
    return true;
}

int GameData::GetAdsUnlockProgress(int id) const {
    const int* c = mData.AdsUnlockProgress.Find(id);
    return c ? *c : 0;
}

// Hands out the live list. Writing through the reference does not mark the record as changed;
// SetLastSelectFighter does.
std::vector<int>& GameData::LastSelectFighter() {
    if (!mData.LastSelectFighters) mData.LastSelectFighters = std::vector<int>{-1, 2};
    return *mData.LastSelectFighters;
}

void GameData::SetLastSelectFighter(const std::vector<int>& newData) {
    auto& s = LastSelectFighter();
    // Only positions present in both lists are copied, so the stored list keeps its length:
    // passing one id changes the first slot and leaves the second.
    for (size_t i = 0; i < s.size() && i < newData.size(); ++i) s[i] = newData[i];
    Mark();
}

void GameData::SetLastBuySingleFighter(int id) {
    mData.LastBuySingleFighter = id;
    Mark();
}

// ---- rewards ----

void GameData::ClaimReward(RewardType rewardType, int amount, const std::string& location, bool hasPopup,
                           std::function<void()> callback) {
    // The callback runs once: when the popup closes, or at once when the popup cannot open.
    auto once = std::make_shared<std::function<void()>>(std::move(callback));
    // Copies of this lambda share one stored function through the pointer. The exchange empties it
    // before the call, so a second call does nothing, even one made from inside the callback. An
    // empty callback is skipped.
    auto done = [once] {
        if (auto f = std::exchange(*once, nullptr)) f();
    };
    // Captures by reference, which holds because it is only called before ClaimReward returns;
    // what the screen keeps is the copy of done.
    auto popup = [&] {
        // std::any gives a value back only under its exact type, so the lambda is first wrapped in
        // a std::function type that the screen can name.
        std::function<void()> closed = done;
        if (!ProgressScreens::Push(GlobalInfo::UIPopupReward,
                                   {std::any(rewardType), std::any(amount), std::any(closed)})) {
            eng::log::Warning("the reward popup did not open: its callback runs now");
            done();
        }
    };
    switch (rewardType) {
        case RewardType::GOLD:
        case RewardType::DIAMOND:
            // Nothing is granted for 0 or less, but the callback still runs so the caller's flow
            // goes on.
            if (amount < 1) return done();
            if (rewardType == RewardType::GOLD) AddSoftCurrency(amount);
            else AddHardCurrency(amount);
            return hasPopup ? popup() : done();
        case RewardType::CHARACTER:
            // For this type amount is a fighter id. A new unlock shows the popup whatever hasPopup
            // says; a fighter already owned goes straight to the callback.
            if (UnlockFighter(amount, FighterUnlockReason::FREE, location)) return popup();
            return done();
        case RewardType::CUSTOM:
            // Here amount selects the reward: 1 removes ads, and other values grant nothing and
            // just run the callback.
            if (amount == 1) AdsManager::I()->PurchaseRemoveAds();
            return done();
    }
    // The reward popup has no panel for other values: only the callback runs.
    eng::log::Error("Unsupport reward");
    done();
}

// ---- boosters ----

int GameData::GetBoosterNum(BoosterType type) const {
    // An invalid type or an absent list counts as no stock, so HasBooster and IsPermanentBooster
    // need no checks of their own.
    if (!ValidIndex(type, kBoosterCount) || !mData.BoosterNum) return 0;
    return (*mData.BoosterNum)[static_cast<size_t>(type)];
}

void GameData::GainBooster(BoosterType type, int amount) {
    if (!ValidIndex(type, kBoosterCount)) return;
    if (!mData.BoosterNum) mData.BoosterNum = std::vector<int>(kBoosterCount, 0);
    int& slot = (*mData.BoosterNum)[static_cast<size_t>(type)];
    // The sum is held between 0 and 999999. A stock of 999990 plus 20 stops at 999999, which from
    // then on counts as permanent.
    slot = SatAdd(slot, amount, 0, PermanentBooster);
    Mark();
}

bool GameData::HasBooster(BoosterType type) const { return GetBoosterNum(type) > 0; }

bool GameData::IsPermanentBooster(BoosterType type) const { return GetBoosterNum(type) > PermanentBooster - 1; }

bool GameData::IsBoosterEnabled(BoosterType type) const {
    if (!ValidIndex(type, kBoosterCount)) return false;
    // Enabled means switched on by UseBooster since the last reset, or permanent, which needs no
    // switching on.
    return mBoosterStates[static_cast<size_t>(type)] || IsPermanentBooster(type);
}

void GameData::UseBooster(BoosterType type) {
    // A booster already on, or a permanent one, returns here, so a repeated use takes no more
    // stock.
    if (!ValidIndex(type, kBoosterCount) || IsBoosterEnabled(type)) return;
    if (!IsPermanentBooster(type)) {
        // A positive stock also proves that the list exists, which the decrement below relies on.
        if (!HasBooster(type)) {
            eng::log::Warning("UseBooster without stock ignored");
            return;
        }
        (*mData.BoosterNum)[static_cast<size_t>(type)] -= 1;
        Mark();
    }
    mBoosterStates[static_cast<size_t>(type)] = true;
}

void GameData::ResetCurrentBooster() {
    // Clears only the switched-on flags: stock already spent is not returned, and permanent
    // boosters still report as enabled.
    mBoosterStates.fill(false);
    Mark();
}

// ---- free gifts and timers ----

namespace {
// Sets both forms from one value in whole seconds, so a reload of the text gives the time that was
// in use.
void SetTimer(eng::DateTime& parsed, std::string& text, int seconds) {
    parsed = NowSeconds().AddSeconds(seconds);
    text = parsed.ToIso();
}
}  // namespace

void GameData::UseFreeCasino(int cooldownTime) {
    SetTimer(mNextCasinoTime, mData.NextCasinoTime, cooldownTime);
    Mark();
}
void GameData::UseFreeGold(int cooldownTime) {
    SetTimer(mNextFreeGoldTime, mData.NextFreeGoldTime, cooldownTime);
    Mark();
}
void GameData::UseFreeDiamond(int cooldownTime) {
    SetTimer(mNextFreeDiamondTime, mData.NextFreeDiamondTime, cooldownTime);
    Mark();
}

int GameData::GetFreeChestAmount(CharacterRarity rarity) const {
    if (!ValidIndex(rarity, kRarityCount) || !mData.FreeChests) return 0;
    int count = (*mData.FreeChests)[static_cast<size_t>(rarity)];
    // An empty Common slot shows one chest once its timer has run out. That chest is only
    // computed, not stored; UseFreeChest starts the next wait.
    if (rarity == CharacterRarity::Common && count <= 0) return mNextChestTime <= Utility::GetCurrentTime() ? 1 : count;
    return count;
}

// Does not test that a chest is available, so callers check GetFreeChestAmount first; a Common
// call during the wait would restart it.
void GameData::UseFreeChest(CharacterRarity rarity) {
    if (!ValidIndex(rarity, kRarityCount) || !mData.FreeChests) return;
    int& count = (*mData.FreeChests)[static_cast<size_t>(rarity)];
    // A Common chest that came from the timer takes the count from 0 to -1, which starts a wait of
    // 86400 seconds and is then set back to 0. From 2 it drops to 1 and no timer starts.
    count -= 1;
    if (count <= 0) {
        if (rarity == CharacterRarity::Common) SetTimer(mNextChestTime, mData.NextFreeChestTime, FreeChestCooldownTime);
        count = 0;  // never below 0 for any rarity
    }
    Mark();
}

void GameData::AddFreeChest(CharacterRarity rarity, int amount) {
    if (!ValidIndex(rarity, kRarityCount) || !mData.FreeChests) return;
    int& count = (*mData.FreeChests)[static_cast<size_t>(rarity)];
    // The same upper limit as RangeCheck uses, so a stored count is not cut on the next load.
    count = SatAdd(count, amount, 0, 999999);
    Mark();
}

void GameData::ClaimOneAdsGift() {
    mData.AdsGiftClaimed = SatAdd(mData.AdsGiftClaimed, 1);
    EventOnAdsGiftClaimed();
    Mark();
}

void GameData::AddCasinoSpinTime(int amount) {
    mData.CasinoSpinTime = SatAdd(mData.CasinoSpinTime, amount);
    EventOnCasinoSpineUpdated();
    Mark();
}

// ---- story ----

void GameData::SetStoryModeProgress(int newProgress) {
    // Progress only moves up. With progress 5 of 10 missions, replaying to 2 leaves 5, and 99 is
    // first cut to 10.
    mData.StoryModeProgress = std::max(mData.StoryModeProgress, std::clamp(newProgress, 0, StoryMissionCount()));
    Mark();
}

uint8_t GameData::GetStoryMissionRank(int missionId) const {
    auto& r = mData.StoryModeCompleteRank;
    // An unknown mission reads as 0, the same as one with no rank yet.
    return r && missionId >= 0 && static_cast<size_t>(missionId) < r->size() ? (*r)[static_cast<size_t>(missionId)] : 0;
}

void GameData::SetStoryMissionRank(int missionId, uint8_t newRank) {
    auto& r = mData.StoryModeCompleteRank;
    if (!r || missionId < 0 || static_cast<size_t>(missionId) >= r->size()) return;
    uint8_t& slot = (*r)[static_cast<size_t>(missionId)];
    // Keeps the best rank, so a weaker replay cannot lower it: a 3 followed by a 1 stays 3.
    slot = std::max(slot, newRank);
    Mark();
}

int16_t GameData::GetStoryMissionPlayTime(int missionId) const {
    auto& p = mData.StoryModePlayTime;
    return p && missionId >= 0 && static_cast<size_t>(missionId) < p->size() ? (*p)[static_cast<size_t>(missionId)] : 0;
}

void GameData::AddStoryMissionPlayTime(int missionId) {
    auto& p = mData.StoryModePlayTime;
    if (!p || missionId < 0 || static_cast<size_t>(missionId) >= p->size()) return;
    int16_t& slot = (*p)[static_cast<size_t>(missionId)];
    // Stops at 32767, since one more would not fit the type; a count that turned negative would be
    // reset to 0 on load.
    if (slot < std::numeric_limits<int16_t>::max()) ++slot;
    Mark();
}

// ---- counters ----

void GameData::StartBattle() {
    // Counted at the start, apart from wins and losses, so a match that is left early raises only
    // this number.
    mData.MatchCount = SatAdd(mData.MatchCount, 1);
    Mark();
}
void GameData::WinBattle() {
    mData.WinRecord = SatAdd(mData.WinRecord, 1);
    Mark();
}
void GameData::LoseBattle() {
    mData.LostRecord = SatAdd(mData.LostRecord, 1);
    Mark();
}
void GameData::IncreaseCurrentSession() {
    mData.SessionNumber = SatAdd(mData.SessionNumber, 1);
    Mark();
}

// ---- purchases ----

int GameData::GetPurchaseTime(const std::string& packName) const {
    // Looks up without adding, so asking about a pack that was not bought leaves the record as it
    // is.
    const int* c = mData.PurchaseData.Find(packName);
    return c ? *c : 0;
}

void GameData::PurchasePackage(const std::string& packName) {
    int& c = mData.PurchaseData[packName];
    c = SatAdd(c, 1);
    Mark();
}

// ---- tutorial, settings ----

void GameData::SetIsDoneTutorial(bool done) {
    mData.IsDoneTutorial = done;
    Mark();
}

void GameData::CompleteTutorial(int step) {
    // Stores the step as given, so unlike the story progress it can also go back.
    mData.TutorialStep = step;
    TrackingManager::I()->TrackEvent("TUTORIAL__UI_STEP", "step", std::to_string(step));
    Mark();
}

void GameData::SetSoundStatus(bool on) {
    mData.SoundStatus = on;
    Mark();
}
void GameData::SetMusicStatus(bool on) {
    mData.MusicStatus = on;
    Mark();
}
void GameData::SetVibrationStatus(bool on) {
    mData.VibrationStatus = on;
    Mark();
}
void GameData::SetRateStatus(bool rated) {
    mData.RateStatus = rated;
    Mark();
}
void GameData::SetCurrentGameMode(GameMode mode) {
    // An invalid mode is ignored and the last valid one stays selected.
    if (!ValidIndex(mode, kGameModeCount)) return;
    mData.CurrentGameMode = mode;
    Mark();
}

GameDifficult GameData::GetDifficulty(GameMode mode) const {
    auto& m = mData.ModeDifficult;
    // Tested against the real length of the list, so the index below stays inside it.
    if (!m || !ValidIndex(mode, static_cast<int>(m->size()))) return GameDifficult::EASY;
    return (*m)[static_cast<size_t>(mode)];
}

void GameData::SetDifficulty(GameMode mode, GameDifficult newDifficulty) {
    auto& m = mData.ModeDifficult;
    if (!m || !ValidIndex(mode, static_cast<int>(m->size())) || !ValidIndex(newDifficulty, kDifficultyCount)) return;
    auto& slot = (*m)[static_cast<size_t>(mode)];
    // Choosing the current difficulty again returns before Mark, so it does not cause a save by
    // itself.
    if (slot == newDifficulty) return;
    slot = newDifficulty;
    Mark();
}

void GameData::SetLocalPushHeroClaimed(bool claimed) {
    mData.LocalPushHeroClaimed = claimed;
    Mark();
}
