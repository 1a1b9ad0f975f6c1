// The game's packs: rewards, owned packs, first-purchase triples, badges and the "gameiap" section.
#include "services/GameIAP.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

// Carries a bought pack from the store event to the player's progress and tells the shop screens
// which packs are owned and what struck price to show. OnPurchaseSucceededEvent settles whether
// the first-purchase triple applies, records the purchase and passes on to IAPManager;
// HandleReward then grants a reward by name, reading the flag set there. IsRewardClaimed answers
// the reverse question, and UpdateOwnedPack folds its answers into the owned list that IsPackOwned
// and TrackPurchase read. That list is a snapshot, so it changes only when it is rebuilt, not when
// a reward is granted.
KORVANE_COMPONENT(GameIAP);

namespace {
constexpr int kBoosterPackAmount = 9999999;

// amount x 3 in single precision, to the nearest integer (half to even), within the int range.
int FirstPurchaseAmount(int amount) {
    // Single precision holds whole numbers exactly only up to 16777216, so large amounts may shift
    // slightly: 16777217 becomes 16777216 before the multiplication and gives 50331648.
    float f = std::nearbyint(static_cast<float>(amount) * GlobalInfo::IAPBonusMultiplier);
    // The limit is 2^31 because the largest int, 2147483647, has no exact float. Casting a float
    // outside the int range is undefined, so 1000000000 x 3 has to stop here and return the
    // largest int.
    if (f >= 2147483648.f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

bool StartsWith(const std::string& s, const char* prefix) {
    // With a start position of 0, rfind can match only at index 0, so the rest of the string is
    // not searched.
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

void GameIAP::Awake() {
    IAPManager::Awake();
    // Until this delayed call or an earlier store refresh fills the list, IsPackOwned returns
    // false for every pack.
    StartCoroutine(Utility::CRDelayFunction(OwnedPackDelay, [this] { UpdateOwnedPack(); }));
}

void GameIAP::OnDestroy() {
    IAPManager::OnDestroy();
    // RegisterSaveData handed the save manager a bare pointer to this object, so it has to be
    // withdrawn before the object goes.
    SaveGameManager::I()->Unregister(this);
}

void GameIAP::PurchaseItem(const std::string& packageName, CallbackDelegate callback,
                           const std::string& purchaseLocation) {
    IAPManager::PurchaseItem(packageName, std::move(callback), purchaseLocation);
    GameTracking::TrackClickIAP(packageName);
}

void GameIAP::OnIAPPackRefreshed() {
    // The list is rebuilt first so that whatever the base does on a refresh already sees the new
    // ownership.
    UpdateOwnedPack();
    IAPManager::OnIAPPackRefreshed();
}

void GameIAP::OnPurchaseSucceededEvent(const std::string& packageName) {
    GameData* data = GameData::I();
    // The purchase count has to be read before PurchasePackage records this purchase; afterwards a
    // first purchase would no longer count as below 1. The flag must also be set before the base
    // call, ahead of the granting.
    mDoubleCurrency =
        (StartsWith(packageName, DiamondPackPrefix) || StartsWith(packageName, GoldPackPrefix)) &&
        data->GetPurchaseTime(packageName) < 1;
    data->PurchasePackage(packageName);
    mDataChanged = true;
    IAPManager::OnPurchaseSucceededEvent(packageName);
}

void GameIAP::TrackPurchase(const std::string& packageName, const std::string& location) {
    // The list from before this purchase: a pack owned already is not reported again.
    if (!IsPackOwned(packageName)) IAPManager::TrackPurchase(packageName, location);
}

void GameIAP::HandleReward(const std::string& rewardName, int rewardAmount) {
    GameData* data = GameData::I();
    const std::string& location = PurchaseLocation();
    // Only the diamond and gold branches use n. The others take rewardAmount as it is, since for
    // "character" it is a fighter id that must not be multiplied.
    int n = mDoubleCurrency ? FirstPurchaseAmount(rewardAmount) : rewardAmount;
    if (rewardName == "removeads") {
        AdsManager::I()->PurchaseRemoveAds();
    } else if (rewardName == "doublegold") {
        mSaveData.DoubleGold = true;
    } else if (rewardName == "doublediamond") {
        mSaveData.DoubleDiamond = true;
    } else if (rewardName == "universalpack") {
        // The loop walks a copy, so a change to the shared list while fighters are being unlocked
        // cannot invalidate the iteration.
        for (int id : std::vector<int>(ConfigDataManager::availableFighters))
            data->UnlockFighter(id, FighterUnlockReason::IAP_PACK, location);
    } else if (rewardName == "character") {
        data->UnlockFighter(rewardAmount, FighterUnlockReason::IAP_PACK, location);
    } else if (rewardName == "singlefighter") {
        data->UnlockFighter(data->GetLastBuySingleFighter(), FighterUnlockReason::IAP_SINGLE, location);
    } else if (rewardName == "diamond") {
        data->AddHardCurrency(n);
    } else if (rewardName == "gold") {
        data->AddSoftCurrency(n);
    } else if (rewardName == "boosterpack") {
        for (BoosterType t : {BoosterType::POWER, BoosterType::HP, BoosterType::KI})
            data->GainBooster(t, kBoosterPackAmount);
    } else {
        eng::log::Error("[IAPManager] UnHandle Reward");
    }
}

bool GameIAP::IsRewardClaimed(const std::string& rewardName, int rewardValue) const {
    GameData* data = GameData::I();
    if (rewardName == "universalpack") {
        for (int id : ConfigDataManager::availableFighters)
            if (!data->IsUnlockedFighter(id)) return false;
        return true;
    }
    // A negative id is answered here and never reaches the fighter lookup.
    if (rewardName == "character") return rewardValue >= 0 && data->IsUnlockedFighter(rewardValue);
    if (rewardName == "singlefighter") {
        int id = data->GetLastBuySingleFighter();
        return id >= 0 && data->IsUnlockedFighter(id);
    }
    if (rewardName == "removeads") return AdsManager::I()->IsAdsRemoved();
    // One booster type is enough to ask about, because HandleReward grants all three together.
    if (rewardName == "boosterpack") return data->IsPermanentBooster(BoosterType::POWER);
    // Currencies and unknown names end here, so a pack holding even one such reward never counts
    // as owned.
    return false;
}

void GameIAP::UpdateOwnedPack() {
    std::lock_guard lock(CurrentPackagesLock());
    mIAPPackOwnedList.clear();
    for (const auto& [id, pack] : CurrentPackages()) {
        bool owned = pack.Type == eProductType::NonConsumable;
        // Stops at the first unclaimed reward: with two fighters and only the first unlocked, the
        // pack is not owned. A NonConsumable pack without rewards stays owned.
        for (size_t i = 0; owned && i < pack.Rewards.size(); ++i)
            owned = IsRewardClaimed(pack.Rewards[i].Name, pack.Rewards[i].Amount);
        mIAPPackOwnedList[id] = owned;
    }
}

bool GameIAP::IsPackOwned(const std::string& id) const {
    auto it = mIAPPackOwnedList.find(id);
    return it != mIAPPackOwnedList.end() && it->second;
}

int GameIAP::GetPackPercentOff(const std::string& packName) {
    static const std::map<std::string, int> kPackPercentOff = {
        {UniversalPack, 30}, {GosuPack, 40},    {UltraPack, 40},   {VillainPack, 50},
        {HeroicPack, 50},    {WarriorPack, 75}, {StarterPack, 75},
    };
    auto it = kPackPercentOff.find(packName);
    return it == kPackPercentOff.end() ? 0 : it->second;
}

float GameIAP::GetFakePrice(const std::string& packName) const {
    int p = GetPackPercentOff(packName);
    // A percent of 0 leaves the pack null, so the return below also keeps the division from
    // running with 0.
    const PackageInfo* pack = p ? FindCurrentPackage(packName) : nullptr;
    if (!pack) return 0;
    // Cut in 64 bits: a 32-bit cut would overflow for prices in large-unit currencies.
    double scaled = std::trunc(pack->Price * 100.0 * 100.0 / p);
    constexpr double kLimit = 9.2e18;
    // The comparison is negated so that NaN, which fails every comparison, enters the branch too.
    // The limit lies just under 2^63, which keeps the cast to int64_t defined.
    if (!(std::fabs(scaled) < kLimit)) scaled = std::isnan(scaled) ? 0 : std::copysign(kLimit, scaled);
    // A price of 4.99 with 75 percent gives 665.33, cut to 665 and returned as 6.65.
    return static_cast<float>(static_cast<int64_t>(scaled)) / 100.0f;
}

nlohmann::ordered_json GameIAP::GetData() {
    return record::RecordWriter::Write(mSaveData);
}

void GameIAP::SetData(const std::string& data) {
    // A missing field keeps the new record's value (FirstPurchaseBonus true); not marked changed.
    mSaveData = SaveData{};
    ReadSectionRecord(data, SAVE_KEY, mSaveData);
}

void GameIAP::RegisterSaveData() {
    SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this);
}
