// The wheel's rules: the draw at its boundaries, remote chances, the ten-spin caps, the switch
// to the currency table, the spin plan and the grants, and the spin-count fighters.
#include <cmath>

#include "ModesFixture.h"
#include "modes/casino/CasinoMenu.h"

namespace {

using Slots = std::array<int, CasinoRules::TenSpinCount>;

// Sets up the same start for each test and calls the wheel's static functions directly. The reward
// tables and the pointer to the one in use are static, so a call sees what earlier calls changed,
// and several tests depend on that order. A number goes through RewardAt to a slot, and the slot
// through a claim to gold, diamonds, a fighter or removed ads. A claim can change the slot it
// paid, so later checks read the table again.
class Casino : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        Roster(
            20,
            {{10, CurrencyType::CASINO, 30}, {14, CurrencyType::CASINO, 10}, {15, CurrencyType::CASINO, 50}});
        GameData::I()->SetData("");
        daily->SetData("");
        CasinoRules::OnWheelCreated();
    }
};

// RewardAt adds up the chances from slot 0 and takes the first slot whose running sum is above the
// number. The sums are 2000, 35000, 35000, 37000, 38000, 53000, 54000 and 100000, so 1999 gives
// slot 0 and 2000 slot 1. Slot 2 adds nothing, so 35000 goes to slot 3.
TEST_F(Casino, DrawFallsOnTheSlotWhoseChanceHoldsTheNumber) {
    struct Case {
        int r;
        int slot;
    };
    // Fighter table chances: 2000, 33000, 0, 2000, 1000, 15000, 1000, 46000.
    for (Case c : {Case{0, 0},
                   {1999, 0},
                   {2000, 1},
                   {34999, 1},
                   {35000, 3},
                   {36999, 3},
                   {37000, 4},
                   {37999, 4},
                   {38000, 5},
                   {52999, 5},
                   {53000, 6},
                   {53999, 6},
                   {54000, 7},
                   {99999, 7}})
        EXPECT_EQ(CasinoMenu::RewardAt(c.r), c.slot) << "r = " << c.r;

    // The currency table gives slot 2 its 50 and slot 6 its 950.
    CasinoRules::sCurrentRewards = &CasinoRules::sCurrencyCasino;
    // The 50 in slot 2 moves the next borders up, to 35050 for slot 3. The 950 in slot 6 brings
    // the sum back to 54000, so slot 7 starts where it did.
    for (Case c :
         {Case{34999, 1}, {35000, 2}, {35049, 2}, {35050, 3}, {53049, 5}, {53050, 6}, {53999, 6}, {54000, 7}})
        EXPECT_EQ(CasinoMenu::RewardAt(c.r), c.slot) << "currency table, r = " << c.r;

    // Chances summing short of the range leave the rest to the last slot.
    CasinoRules::sCurrentRewards = &CasinoRules::sCharacterCasino;
    CasinoRules::sCharacterCasino[7].chance = 1000;
    // The chances now sum to 55000: 54999 is the last number inside slot 7, and 99999 lies beyond
    // the sum.
    EXPECT_EQ(CasinoMenu::RewardAt(54999), 7);
    EXPECT_EQ(CasinoMenu::RewardAt(99999), 7);
}

TEST_F(Casino, RemoteChancesApplyOnlyWhenWhole) {
    std::vector<int> even(8, 12500);
    struct Case {
        const char* name;
        std::vector<int> rates;
        bool applied;
    };
    auto with = [&](size_t i, int v) {
        auto r = even;
        r[i] = v;
        return r;
    };
    auto negative = even;
    negative[0] = -1;
    negative[1] = 12501;
    const Case cases[] = {
        {"eight parts summing to 100000", even, true},
        {"a sum of 100001", with(3, 12501), false},
        {"a negative chance", negative, false},
        {"nine parts", std::vector<int>(9, 11111), false},
        {"seven parts", std::vector<int>(7, 14286), false},
        {"none", {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted list overwrites the static table, so without this the even chances of the
        // first case would still be there for the refused ones.
        CasinoRules::RestoreDefaults();
        EXPECT_EQ(CasinoMenu::UpdatePercentage(c.rates), c.applied);
        // Both numbers tell the tables apart. Even chances put borders at 12500, 25000 and 37500,
        // so 2000 is in slot 0 and 35000 in slot 2; with the defaults they open slots 1 and 3.
        EXPECT_EQ(CasinoMenu::RewardAt(2000), c.applied ? 0 : 1);
        EXPECT_EQ(CasinoMenu::RewardAt(35000), c.applied ? 2 : 3);
        EXPECT_EQ(CasinoRules::sCharacterCasino[2].chance, c.applied ? 12500 : 0);
        EXPECT_EQ(CasinoRules::sCurrencyCasino[2].chance, 50) << "the currency table keeps its own chances";
    }
}

// Results are taken from left to right; one whose slot is full moves on until a slot has room.
// Slots 0, 1, 2, 3, 4 and 6 hold 2, 4, 1, 2, 1 and 1. Excess goes from 2 to 6 to 0 to 5, and from
// 4 to 3 to 1 to 7.
TEST_F(Casino, TenSpinCapsPassTheExcessDownTheirChains) {
    struct Case {
        const char* name;
        Slots drawn;
        Slots capped;
    };
    // In the chain from slot 2, the second 2 takes the one place of slot 6, the third and fourth
    // fill slot 0, and the drawn 6, 0 and 0 find those full and end in slot 5.
    const Case cases[] = {
        {"ten of the likeliest slot", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"three of slot 0", {0, 7, 0, 7, 0, 7, 7, 7, 7, 7}, {0, 7, 0, 7, 5, 7, 7, 7, 7, 7}},
        {"two of slot 2 and one of 6", {2, 7, 2, 6, 7, 7, 7, 7, 7, 7}, {2, 7, 6, 0, 7, 7, 7, 7, 7, 7}},
        {"six of slot 1", {1, 1, 1, 1, 1, 1, 7, 7, 7, 7}, {1, 1, 1, 1, 7, 7, 7, 7, 7, 7}},
        {"two of slot 4 then two of 3", {4, 4, 3, 3, 5, 5, 5, 5, 5, 5}, {4, 3, 3, 1, 5, 5, 5, 5, 5, 5}},
        {"slot 2 chain to the end", {2, 2, 2, 2, 6, 0, 0, 7, 7, 7}, {2, 6, 0, 0, 5, 5, 5, 7, 7, 7}},
        {"the first result stays", {6, 6, 6, 2, 2, 4, 4, 3, 3, 1}, {6, 0, 0, 2, 5, 4, 3, 3, 1, 1}},
    };
    for (auto& c : cases) {
        Slots s = c.drawn;
        CasinoMenu::ApplyTenSpinCaps(s);
        EXPECT_EQ(s, c.capped) << c.name;
    }
}

TEST_F(Casino, DrawnTenSpinsNeverExceedTheCaps) {
    // Even chances raise slots 2, 4 and 6, which hold one result, to 12500 from 1000 or less, so
    // the draws run into the caps often.
    ASSERT_TRUE(CasinoMenu::UpdatePercentage(std::vector<int>(8, 12500)));
    const int most[] = {2, 4, 1, 2, 1, 10, 1, 10};
    for (int run = 0; run < 500; ++run) {
        Slots s = CasinoMenu::Spin10X();
        int count[8] = {};
        for (int slot : s) ++count[slot];
        for (int i = 0; i < 8; ++i) ASSERT_LE(count[i], most[i]) << "slot " << i << " in run " << run;
    }
}

// Slot 4 pays fighter 15, slot 6 fighter 14, and slot 2 removes ads. Owning one fighter swaps just
// its slot for a currency reward; with both fighters and the ads removal owned, the pointer moves
// to the currency table.
TEST_F(Casino, OwnedFightersAndRemovedAdsTurnTheWheelToCurrency) {
    GameData::I()->UnlockFighter(15, FighterUnlockReason::CHEAT, "test");
    CasinoMenu::UpdateRewardTable();
    EXPECT_EQ(CasinoRules::sCurrentRewards, &CasinoRules::sCharacterCasino);
    EXPECT_EQ(CasinoRules::sCharacterCasino[4].type, RewardType::GOLD);
    EXPECT_EQ(CasinoRules::sCharacterCasino[4].originAmount, 100);
    EXPECT_EQ(CasinoRules::sCharacterCasino[4].chance, 1000) << "the slot keeps its chance";
    EXPECT_EQ(CasinoMenu::RewardAt(35000), 3) << "remove-ads still has no chance";

    GameData::I()->UnlockFighter(14, FighterUnlockReason::CHEAT, "test");
    AdsManager::I()->PurchaseRemoveAds();
    CasinoMenu::UpdateRewardTable();
    EXPECT_EQ(CasinoRules::sCurrentRewards, &CasinoRules::sCurrencyCasino);
    EXPECT_EQ(CasinoMenu::RewardAt(35000), 2) << "100 diamonds at 50";
    EXPECT_TRUE(CasinoMenu::UpdatePercentage(std::vector<int>(8, 12500)));
    EXPECT_EQ(CasinoMenu::RewardAt(35000), 2) << "remote chances no longer apply";

    CasinoMenu::OnWheelCreated();
    EXPECT_EQ(CasinoRules::sCurrentRewards, &CasinoRules::sCharacterCasino)
        << "a new wheel starts on the fighter table";
}

TEST_F(Casino, SlotAmountsAndSingleSpinGrants) {
    GameIAPManager::I()->SetDoubleGold(true);
    const auto& gold20 = CasinoRules::sCharacterCasino[1];
    EXPECT_EQ(gold20.amount(), 40);
    EXPECT_EQ(CasinoRules::sCharacterCasino[0].amount(), 15) << "diamonds are not doubled by the gold pack";

    CasinoMenu::ClaimSpinReward(gold20, false);  // x2 offer without a video: the single reward
    EXPECT_EQ(Gold(), 40);
    CasinoMenu::ClaimSpinReward(gold20, true);
    EXPECT_EQ(Gold(), 120);

    CasinoMenu::ClaimSpinReward(CasinoRules::sCharacterCasino[6], true);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(14));
    EXPECT_EQ(CasinoRules::sCharacterCasino[6].type, RewardType::DIAMOND)
        << "the slot turns into its currency reward";
    CasinoMenu::ClaimSpinReward(CasinoRules::sCharacterCasino[2], false);
    EXPECT_TRUE(AdsManager::I()->IsAdsRemoved());
    EXPECT_EQ(Count("CASINO"), 0u) << "granting is not a spin";
}

TEST_F(Casino, SpinPlanRestsWithinTheSlotAfterManyClockwiseTurns) {
    for (int slot = 0; slot < 8; ++slot)
        for (float offset : {-12.f, 0.f, 12.f}) {
            float rest = CasinoMenu::RestAngle(slot, offset);
            float mid = 45.f * static_cast<float>(slot) + 22.5f;
            EXPECT_NEAR(rest, std::fmod(mid - offset + 360.f, 360.f), 1e-3f);
            for (int turns : {12, 17}) {
                float z = CasinoMenu::TargetAngle(slot, offset, turns);
                EXPECT_LT(z, -360.f * 11) << "clockwise through many turns";
                // fmod keeps the sign of its argument, so 360 is added and a second fmod folds the
                // negative angle into 0 to 360.
                EXPECT_NEAR(std::fmod(std::fmod(z, 360.f) + 360.f, 360.f), rest, 1e-2f);
            }
        }

    for (auto type : {CasinoRules::SpinType::FreeSpin, CasinoRules::SpinType::GoldSpin}) {
        // With -1 PlanSpin draws the slot itself. The result is random, so ranges are checked, and
        // the angle is worked out again from the plan's own fields.
        auto plan = CasinoMenu::PlanSpin(type, -1, false);
        EXPECT_GE(plan.slot, 0);
        EXPECT_LT(plan.slot, 8);
        EXPECT_LE(std::fabs(plan.offset), 12.f);
        EXPECT_GE(plan.turns, 12);
        EXPECT_LE(plan.turns, 17);
        EXPECT_FLOAT_EQ(plan.targetAngle, CasinoMenu::TargetAngle(plan.slot, plan.offset, plan.turns));
        EXPECT_GE(plan.ease, 0);
        EXPECT_LT(plan.ease, 6);
    }
    EXPECT_EQ(Param(Find("CASINO"), "currency"), "FreeSpin");
    EXPECT_EQ(daily->GetMissionProgress(4), 2);
    auto fake = CasinoMenu::PlanSpin(CasinoRules::SpinType::DiamondSpin, 5, true);
    EXPECT_EQ(fake.slot, 5);
    EXPECT_EQ(daily->GetMissionProgress(4), 2) << "a fake spin counts no mission";
    EXPECT_EQ(Param(&events.back(), "currency"), "DiamondSpin");
}

TEST_F(Casino, TenSpinPaysDrawsAndGrantsAtOnce) {
    auto none = CasinoMenu::BuyTenSpin();
    EXPECT_FALSE(none);
    EXPECT_EQ(pushes, (std::vector<std::string>{GlobalInfo::UIPopupDiamondIAP}));
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 0);

    GameData::I()->AddHardCurrency(100);
    int before = Gold();
    auto spin = CasinoMenu::BuyTenSpin();
    ASSERT_TRUE(spin);
    int gold = 0, diamonds = 0;
    // The draw is random, so the expected balances come from the returned list. Fighters and
    // removed ads count in neither sum.
    for (auto& r : spin->rewards) {
        if (r.type == RewardType::GOLD) gold += r.amount();
        if (r.type == RewardType::DIAMOND) diamonds += r.amount();
    }
    EXPECT_EQ(Gold() - before, gold) << "granted before any popup shows";
    EXPECT_EQ(Diamonds(), 100 - 60 + diamonds);
    EXPECT_EQ(GameData::I()->CasinoSpinTime(), 10);
    EXPECT_EQ(daily->GetMissionProgress(4), 10);
}

TEST_F(Casino, TenSpinClaimsFollowTheTableAsItChanges) {
    // ClaimTenSpin takes the slots as given, beyond the caps. It claims in order, so the first
    // result turns slot 6 into 50 diamonds before the second is read. The list keeps what was
    // paid, hence CHARACTER in rewards[0].
    Slots slots{6, 6, 1, 1, 1, 1, 1, 1, 1, 1};
    auto rewards = CasinoMenu::ClaimTenSpin(slots);
    EXPECT_EQ(rewards[0].type, RewardType::CHARACTER);
    EXPECT_EQ(rewards[1].type, RewardType::DIAMOND) << "the second result on the won fighter's slot";
    EXPECT_EQ(rewards[1].originAmount, 50);
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(Gold(), 8 * 20);
    EXPECT_EQ(pushes, (std::vector<std::string>{GlobalInfo::UIPopupReward}))
        << "only the new fighter shows a popup";
}

TEST_F(Casino, SpinCountFightersInPriceOrder) {
    ASSERT_TRUE(CasinoRules::CasinoSpecialReward);
    std::vector<int> ids;
    for (auto& r : *CasinoRules::CasinoSpecialReward) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{14, 10, 15}));
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward()->id, 14);
    EXPECT_EQ(CasinoMenu::NextRewardCondition(), 10);

    GameData::I()->AddCasinoSpinTime(12);
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward()->id, 14) << "reached but not claimed";
    GameData::I()->UnlockFighter(14, FighterUnlockReason::FREE, "CasinoMenu");
    // This is the total spin count to reach, not the 18 spins still missing after 12.
    EXPECT_EQ(CasinoMenu::NextRewardCondition(), 30);
    GameData::I()->UnlockFighter(15, FighterUnlockReason::FREE, "shop");
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward()->id, 10);
    GameData::I()->AddCasinoSpinTime(40);
    GameData::I()->UnlockFighter(10, FighterUnlockReason::FREE, "CasinoMenu");
    // With the three fighters owned the next reward is null, and the condition becomes a number
    // far above the 52 spins made.
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward(), nullptr);
    EXPECT_EQ(CasinoMenu::NextRewardCondition(), 999999999);

    Roster(5);
    CasinoRules::RestoreDefaults();
    // The list is rebuilt when a wheel is created, so the new roster, with no casino fighters,
    // shows after this call.
    CasinoMenu::OnWheelCreated();
    EXPECT_TRUE(CasinoRules::CasinoSpecialReward->empty());
    EXPECT_EQ(CasinoMenu::CasinoNextSpecialReward(), nullptr);
}

}  // namespace
