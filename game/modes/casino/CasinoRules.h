// The lucky wheel's rules, shared by the wheel screen, its ten-spin popup and the remote
// values: the two slot tables and the one in use, the draw, the ten-spin caps, the spin plan
// (slot, turns and the angle the wheel comes to rest at), the grants, and the spin-count
// fighters. Static state for the run, main thread only. The wheel screen (CasinoMenu) owns
// these as its statics.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/data/ConfigRecords.h"

class CasinoRules {
public:
    // One wheel slot.
    struct CasinoRewardConfig {
        RewardType type = RewardType::GOLD;
        int originAmount = 0;
        int chance = 0;  // out of TotalChance
        // The shown and granted amount: doubled for currency while its double pack is owned.
        int amount() const;
    };
    enum class SpinType { FreeSpin = 0, DiamondSpin = 1, VideoSpin = 2, GoldSpin = 3 };
    static std::string SpinTypeName(SpinType type);

    static constexpr int SlotCount = 8;
    static constexpr int TenSpinCount = 10;
    using SlotTable = std::array<CasinoRewardConfig, SlotCount>;

    static constexpr int CasinoSpinCost = 30;
    static constexpr int CasinoSpin10XCost = 60;
    static constexpr int TotalChance = 100000;
    static constexpr int FreeCooldownTime = 14400;
    static constexpr int RewardCharacterID = 14;
    static constexpr int NoNextRewardCondition = 999999999;
    static constexpr float SlotAngle = 45.f;
    static constexpr float MaxRestOffset = 12.f;
    static constexpr int MinTurns = 12, MaxTurns = 17;
    static constexpr float SpinDuration = 5.5f;
    static constexpr int EaseCount = 6;  // OutSine, OutQuad, OutCubic, OutQuart, OutQuint, OutCirc
    static constexpr const char* Location = "CasinoMenu";

    static SlotTable sCharacterCasino;
    static SlotTable sCurrencyCasino;
    static SlotTable* sCurrentRewards;
    // Pairs (slot, most results of that slot in one ten-spin); the next pair's slot takes the
    // excess; the last pair is a target only.
    static constexpr std::array<int, 8> DiamondLimit{2, 1, 6, 1, 0, 2, 5, 99};
    static constexpr std::array<int, 8> GoldLimit{4, 1, 3, 2, 1, 4, 7, 99};
    // The spin-count fighters (CASINO price) in price order; built once per run.
    static std::optional<std::vector<ConfigFighterRecord>> CasinoSpecialReward;

    // Both tables as shipped, the fighter table in use, no spin-count list (a new run; tests).
    static void RestoreDefaults();
    // What creating a wheel screen does: the fighter table in use, the spin-count list built.
    static void OnWheelCreated();
    static void BuildSpecialRewards();

    // Remote chances for the fighter table. Ignored (false) unless there are exactly eight,
    // none negative, summing to TotalChance.
    static bool UpdatePercentage(const std::vector<int>& newRates);

    // The slot that a draw r in [0, TotalChance) lands on in the table in use; the last slot
    // when the chances run out first.
    static int RewardAt(int r);
    static int RandomReward();
    // Ten draws with the caps applied.
    static std::array<int, TenSpinCount> Spin10X();
    static void ApplyTenSpinCaps(std::array<int, TenSpinCount>& results);

    // Owned fighter slots and a spent remove-ads slot take the currency table's reward; once no
    // fighter or remove-ads slot is left the currency table is used for the rest of the run.
    static void UpdateRewardTable();

    // Where a wheel at rest points: within MaxRestOffset degrees of the middle of the slot.
    static float RestAngle(int slot, float offset);
    // The clockwise end angle of a spin of `turns` full turns that rests on the slot.
    static float TargetAngle(int slot, float offset, int turns);

    struct SpinPlan {
        int slot = 0;
        float offset = 0;  // degrees off the middle of the slot
        int turns = MinTurns;
        float targetAngle = 0;
        int ease = 0;  // index into the six ease curves above
    };
    // A spin request: reports it, draws the slot (unless forced) and the wheel's path, and
    // counts the daily spin mission for a real spin.
    static SpinPlan PlanSpin(SpinType spinType, int forceReward, bool fakeSpin);

    // Grants a single spin's slot. Fighter and remove-ads slots are never doubled; the x2
    // offer passes `doubled` only for a watched video, so a missing video still grants once.
    static void ClaimSpinReward(const CasinoRewardConfig& slot, bool doubled);

    struct TenSpin {
        std::array<int, TenSpinCount> slots{};
        std::array<CasinoRewardConfig, TenSpinCount> rewards{};
        std::vector<int> newFighters;  // unlocked by this ten-spin; their popups are the caller's
    };
    // Pays CasinoSpin10XCost diamonds (nullopt when short: the diamond offer opens), draws ten
    // capped results, counts the spins and grants all ten at once, so the rewards are kept even
    // when the game closes before the result popup shows. The popups of new fighters are left to
    // the caller, to show with the results.
    static std::optional<TenSpin> BuyTenSpin();
    // Grants the ten results in order on the table as it changes; returns what was granted. With
    // `newFighters` a new fighter is unlocked without its popup and its id added there.
    static std::array<CasinoRewardConfig, TenSpinCount> ClaimTenSpin(
        const std::array<int, TenSpinCount>& slots, std::vector<int>* newFighters = nullptr);

    // The first spin-count fighter not yet owned or not yet reached; null when none.
    static const ConfigFighterRecord* CasinoNextSpecialReward();
    // Its price in spins, NoNextRewardCondition when there is none.
    static int NextRewardCondition();
};
