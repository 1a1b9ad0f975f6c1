// The wheel's tables, draws, caps and grants.
#include "modes/casino/CasinoRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Saturate.h"
#include "foundation/progress/GameData.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

namespace {
using Slot = CasinoRules::CasinoRewardConfig;
// Short names for the rows below, which read type, amount (the id for a fighter), chance.
constexpr RewardType G = RewardType::GOLD, D = RewardType::DIAMOND, C = RewardType::CHARACTER,
                     U = RewardType::CUSTOM;

// The chances add up to TotalChance. Slot 2 has chance 0, so no draw lands on it until
// UpdatePercentage gives it a share.
constexpr CasinoRules::SlotTable kCharacterTable{{{D, 15, 2000},
                                                  {G, 20, 33000},
                                                  {U, 1, 0},
                                                  {G, 50, 2000},
                                                  {C, 15, 1000},
                                                  {D, 5, 15000},
                                                  {C, 14, 1000},
                                                  {G, 10, 46000}}};
// Differs from the fighter table only in slots 2, 4 and 6, where currency replaces the special
// rewards; 50 of slot 6's 1000 chances move to slot 2, so the sum is the same.
constexpr CasinoRules::SlotTable kCurrencyTable{{{D, 15, 2000},
                                                 {G, 20, 33000},
                                                 {D, 100, 50},
                                                 {G, 50, 2000},
                                                 {G, 100, 1000},
                                                 {D, 5, 15000},
                                                 {D, 50, 950},
                                                 {G, 10, 46000}}};

bool IsSpecial(RewardType t) {
    return t == RewardType::CHARACTER || t == RewardType::CUSTOM;
}

// Walks the pairs in order, so excess pushed into a slot is counted again under that slot's own
// cap. With DiamondLimit, three results of slot 2 and none of 6 or 0 become 2, 6, 0: one stays,
// two move to 6, and one of those moves on to 0.
template <size_t N>
void ApplyCaps(std::array<int, CasinoRules::TenSpinCount>& results, const std::array<int, N>& limits) {
    for (size_t p = 0; p + 1 < N / 2; ++p) {
        int slot = limits[2 * p], most = limits[2 * p + 1], next = limits[2 * p + 2];
        int count = 0;
        for (int& r : results) {
            if (r != slot) continue;
            if (count < most)
                ++count;
            else
                r = next;
        }
    }
}
}  // namespace

// Working copies: remote chances and spent slots rewrite the fighter table during a run, while the
// constants keep the values for RestoreDefaults.
CasinoRules::SlotTable CasinoRules::sCharacterCasino = kCharacterTable;
CasinoRules::SlotTable CasinoRules::sCurrencyCasino = kCurrencyTable;
CasinoRules::SlotTable* CasinoRules::sCurrentRewards = &CasinoRules::sCharacterCasino;
// Empty means not built yet, which differs from a built list without fighters.
std::optional<std::vector<ConfigFighterRecord>> CasinoRules::CasinoSpecialReward;

// The same doubling as every other reward.
int CasinoRules::CasinoRewardConfig::amount() const {
    return RewardData(type, originAmount).CurrentAmount();
}

std::string CasinoRules::SpinTypeName(SpinType type) {
    switch (type) {
        case SpinType::FreeSpin:
            return "FreeSpin";
        case SpinType::DiamondSpin:
            return "DiamondSpin";
        case SpinType::VideoSpin:
            return "VideoSpin";
        case SpinType::GoldSpin:
            return "GoldSpin";
    }
    return std::to_string(static_cast<int>(type));
}

void CasinoRules::RestoreDefaults() {
    sCharacterCasino = kCharacterTable;
    sCurrencyCasino = kCurrencyTable;
    sCurrentRewards = &sCharacterCasino;
    CasinoSpecialReward.reset();
}

// Only the pointer goes back. Slots already replaced stay replaced, so the next UpdateRewardTable
// returns to the currency table if no special slot is left.
void CasinoRules::OnWheelCreated() {
    sCurrentRewards = &sCharacterCasino;
    if (!CasinoSpecialReward) BuildSpecialRewards();
}

void CasinoRules::BuildSpecialRewards() {
    std::vector<ConfigFighterRecord> list;
    if (auto& table = ConfigDataManager::configFighter)
        for (auto& r : table->records)
            if (r.price_type == CurrencyType::CASINO) list.push_back(r);
    // CasinoNextSpecialReward takes the first match, so this order decides which fighter is
    // offered next; equal priorities keep their config order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ConfigFighterRecord& a, const ConfigFighterRecord& b) {
                         return a.SortPriority() < b.SortPriority();
                     });
    CasinoSpecialReward = std::move(list);
}

// All checks come before the first write, so a rejected list leaves the table untouched.
bool CasinoRules::UpdatePercentage(const std::vector<int>& newRates) {
    if (newRates.size() != SlotCount) return false;
    // Wider than int, so eight large chances cannot overflow the sum.
    long long sum = 0;
    for (int v : newRates) {
        if (v < 0) return false;
        sum += v;
    }
    if (sum != TotalChance) return false;
    for (size_t i = 0; i < SlotCount; ++i) sCharacterCasino[i].chance = newRates[i];
    return true;
}

// Takes each slot's chance off r until r fits. With the shipped fighter table, 36000 becomes
// 34000, then 1000, passes slot 2 (chance 0) and lands on slot 3.
int CasinoRules::RewardAt(int r) {
    for (int i = 0; i < SlotCount; ++i) {
        int chance = (*sCurrentRewards)[static_cast<size_t>(i)].chance;
        if (r < chance) return i;
        r -= chance;
    }
    return SlotCount - 1;
}

int CasinoRules::RandomReward() {
    return RewardAt(eng::Random::Range(0, TotalChance));
}

std::array<int, CasinoRules::TenSpinCount> CasinoRules::Spin10X() {
    std::array<int, TenSpinCount> results{};
    for (int& r : results) r = RandomReward();
    ApplyTenSpinCaps(results);
    return results;
}

// The two chains share no slot (2, 6, 0, 5 and 4, 3, 1, 7), so their order does not matter.
void CasinoRules::ApplyTenSpinCaps(std::array<int, TenSpinCount>& results) {
    ApplyCaps(results, DiamondLimit);
    ApplyCaps(results, GoldLimit);
}

void CasinoRules::UpdateRewardTable() {
    GameData* data = GameData::I();
    bool adsRemoved = AdsManager::I()->IsAdsRemoved();
    int special = 0;
    for (size_t i = 0; i < SlotCount; ++i) {
        Slot& s = (*sCurrentRewards)[i];
        bool spent = (s.type == RewardType::CHARACTER && data->IsUnlockedFighter(s.originAmount)) ||
                     (s.type == RewardType::CUSTOM && s.originAmount == 1 && adsRemoved);
        if (spent) {
            // The chance is left alone: once fighter 14 is owned, slot 6 gives 50 diamonds at the
            // fighter table's chance.
            s.type = sCurrencyCasino[i].type;
            s.originAmount = sCurrencyCasino[i].originAmount;
        }
        // Counted after the replacement, so only special rewards still to be won keep this table
        // in use.
        special += IsSpecial(s.type);
    }
    if (special == 0) sCurrentRewards = &sCurrencyCasino;
}

float CasinoRules::RestAngle(int slot, float offset) {
    // fmod keeps the sign of its input, hence the shift below. Slot 3 with offset 5 gives 135 +
    // 22.5 - 5 = 152.5.
    float a = std::fmod(SlotAngle * static_cast<float>(slot) + SlotAngle / 2 - offset, 360.f);
    return a < 0 ? a + 360.f : a;
}

float CasinoRules::TargetAngle(int slot, float offset, int turns) {
    return -(offset - SlotAngle * static_cast<float>(slot) - SlotAngle / 2 +
             360.f * static_cast<float>(turns));
}

CasinoRules::SpinPlan CasinoRules::PlanSpin(SpinType spinType, int forceReward, bool fakeSpin) {
    GameTracking::TrackCasino(spinType);
    SpinPlan plan;
    // A negative value asks for a draw; a forced slot past the end becomes the last one.
    plan.slot = forceReward < 0 ? RandomReward() : std::min(forceReward, SlotCount - 1);
    // Half a slot is 22.5 degrees, so the wheel stops at least 10.5 degrees from a slot border.
    plan.offset = eng::Random::Range(-MaxRestOffset, MaxRestOffset);
    // The integer range leaves out its upper bound, so the + 1 makes MaxTurns possible.
    plan.turns = eng::Random::Range(MinTurns, MaxTurns + 1);
    plan.targetAngle = TargetAngle(plan.slot, plan.offset, plan.turns);
    plan.ease = eng::Random::Range(0, EaseCount);
    if (!fakeSpin) DailyTaskManager::I()->UpdateMissionProgress(DailyTaskManager::SpinMissionId, 1);
    return plan;
}

void CasinoRules::ClaimSpinReward(const CasinoRewardConfig& slot, bool doubled) {
    if (IsSpecial(slot.type)) {
        GameData::I()->ClaimReward(slot.type, slot.amount(), Location, true, nullptr);
        // Must follow the grant, since it looks at what is owned now. It may also rewrite the
        // entry that slot refers to, so slot must not be read afterwards.
        UpdateRewardTable();
        return;
    }
    // The video's factor comes on top of the double pack: a 15 diamond slot with both passes 60.
    GameData::I()->ClaimReward(slot.type, SatMul(slot.amount(), doubled ? 2 : 1), Location, true, nullptr);
}

std::optional<CasinoRules::TenSpin> CasinoRules::BuyTenSpin() {
    // Payment comes first, so a failed one draws, counts and grants nothing.
    if (!GameData::I()->UseHardCurrency(CasinoSpin10XCost)) return std::nullopt;
    TenSpin spin;
    spin.slots = Spin10X();
    DailyTaskManager::I()->UpdateMissionProgress(DailyTaskManager::SpinMissionId, TenSpinCount);
    GameData::I()->AddCasinoSpinTime(TenSpinCount);
    spin.rewards = ClaimTenSpin(spin.slots, &spin.newFighters);
    return spin;
}

std::array<CasinoRules::CasinoRewardConfig, CasinoRules::TenSpinCount> CasinoRules::ClaimTenSpin(
    const std::array<int, TenSpinCount>& slots, std::vector<int>* newFighters) {
    std::array<CasinoRewardConfig, TenSpinCount> out{};
    for (size_t i = 0; i < TenSpinCount; ++i) {
        int index = std::clamp(slots[i], 0, SlotCount - 1);
        // A copy, read afresh for each result, because the refresh below can rewrite the entry or
        // switch tables. If slot 6 came up twice, the first could unlock fighter 14 and the second
        // would then give the currency reward.
        out[i] = (*sCurrentRewards)[static_cast<size_t>(index)];
        if (newFighters && out[i].type == RewardType::CHARACTER) {
            // Only fighters that this call reports as unlocked are listed.
            if (GameData::I()->UnlockFighter(out[i].originAmount, FighterUnlockReason::FREE, Location))
                newFighters->push_back(out[i].originAmount);
        } else {
            GameData::I()->ClaimReward(out[i].type, out[i].amount(), Location, false, nullptr);
        }
        if (IsSpecial(out[i].type)) UpdateRewardTable();
    }
    return out;
}

const ConfigFighterRecord* CasinoRules::CasinoNextSpecialReward() {
    if (!CasinoSpecialReward) return nullptr;
    int spins = GameData::I()->CasinoSpinTime();
    // An owned fighter is passed over only once its spin price is reached: at 40 spins, one priced
    // at 50 is still returned. The pointer leads into the list, so rebuilding or resetting the
    // list invalidates it.
    for (auto& r : *CasinoSpecialReward)
        if (!GameData::I()->IsUnlockedFighter(r.id) || r.unlock_price > spins) return &r;
    return nullptr;
}

int CasinoRules::NextRewardCondition() {
    const ConfigFighterRecord* next = CasinoNextSpecialReward();
    return next ? next->unlock_price : NoNextRewardCondition;
}
