// A side's KI pool, switches, assists, revive and counts on real fighters in a real battle.
#include "BattleFixture.h"

namespace {
float UltimateCost(BaseCharacter* f) {
    return f->currentPowerData()->ultimateMoveData.kiCost;
}
}  // namespace

TEST_F(BattleTest, PoolIsFiftyPlusRoundedMaxKiAndStartsAtHalf) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleInformation& p = *m->PlayerInfo;
    // 100 and 100.5 (half to even: 100) give 250, the pool starts at 125.
    for (auto [i, ki] : {std::pair{0, 100.f}, std::pair{1, 100.5f}}) {
        auto copy = std::make_shared<CharacterInfo>(*p.At(i)->currentPowerData());
        copy->maxKI = ki;
        p.At(i)->levelPowerInfo[0] = copy;
    }
    m->Init2ndTime(false);
    EXPECT_EQ(p.TotalMaxKi, 250);
    EXPECT_EQ(p.TotalKI, 125);
    // 251 drops the remainder of the half.
    p.At(1)->levelPowerInfo[0]->maxKI = 101;
    m->Init2ndTime(false);
    EXPECT_EQ(p.TotalMaxKi, 251);
    EXPECT_EQ(p.TotalKI, 125);
    // A re-init leaves the player's pool alone and sets the computer's again.
    p.TotalKI = 7;
    m->NPCInfo->TotalKI = 3;
    m->Init2ndTime(true);
    EXPECT_EQ(p.TotalKI, 7);
    EXPECT_EQ(m->NPCInfo->TotalKI, BattleManager::PoolTotal(*m->NPCInfo) / 2);
}

TEST_F(BattleTest, KiBoosterStartsThePlayersPoolFullAndLeavesTheComputersAtHalf) {
    GameData::I()->GainBooster(BoosterType::KI, 1);
    GameData::I()->UseBooster(BoosterType::KI);
    ASSERT_TRUE(GameData::I()->IsBoosterEnabled(BoosterType::KI));
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->PlayerInfo->TotalKI, m->PlayerInfo->TotalMaxKi);
    EXPECT_EQ(m->NPCInfo->TotalKI, BattleManager::PoolTotal(*m->NPCInfo) / 2);
    GameData::I()->ResetCurrentBooster();
}

TEST_F(BattleTest, AssistCostsTheActiveFightersUltimateAndStartsTheCooldown) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    BaseCharacter* active = p.CurrentCharacter();
    BaseCharacter* partner = p.At(1);
    float cost = UltimateCost(active);
    ASSERT_GT(cost, 0);

    p.TotalKI = cost - 1;
    EXPECT_FALSE(p.CanRequestAssist());
    p.RequestAssist();
    EXPECT_TRUE(hud.assistsP1.empty());

    p.TotalKI = cost;  // exactly enough: the pool may drop to 0
    ASSERT_TRUE(p.CanRequestAssist());
    p.RequestAssist();
    EXPECT_EQ(p.TotalKI, 0);
    EXPECT_EQ(partner->stateID(), StateID::AssitJumpInID);
    EXPECT_EQ(p.CurrentCharacter(), active);  // an assist never changes the fighter in play
    EXPECT_EQ(p.mLastAssistId, 1);
    ASSERT_EQ(hud.assistsP1.size(), 1u);
    EXPECT_EQ(hud.assistsP1[0], partner->CharacterId);

    // The HUD's cool-down holds further assists for 5 s of game time, whatever the KI.
    p.TotalKI = p.TotalMaxKi;
    EXPECT_FALSE(p.CanRequestAssist());
    Seconds(GlobalInfo::AssistCooldownTime + 0.1f);
    EXPECT_TRUE(p.CanRequestAssist() || partner->isDead());
}

TEST_F(BattleTest, AssistNeedsALivingPartner) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    p.TotalKI = p.TotalMaxKi;
    p.At(1)->_isDead = true;
    EXPECT_FALSE(p.CanRequestAssist());
    p.SwitchCharacter(0, true);  // a KO'd target is refused even when forced
    EXPECT_EQ(p.CurrentCharacterIndex, 0);
}

TEST_F(BattleTest, OneFighterSideNeitherSwitchesNorAssists) {
    BattleManager* m = Begin({0, -1}, {4, -1});
    ASSERT_TRUE(m);
    BattleInformation& p = *m->PlayerInfo;
    ASSERT_EQ(p.Count(), 1);
    BaseCharacter* only = p.CurrentCharacter();
    p.TotalKI = p.TotalMaxKi;
    EXPECT_FALSE(p.CanRequestAssist());
    p.RequestAssist();
    p.SwitchCharacter(0, true);
    EXPECT_EQ(p.CurrentCharacter(), only);
    EXPECT_EQ(only->stateID(), StateID::IdleStateID);
    EXPECT_EQ(p.LastCharacter(), nullptr);
    EXPECT_TRUE(hud.assistsP1.empty());
    // Pool of a side of one: 50 + its own maxKI.
    EXPECT_EQ(p.TotalMaxKi, 50 + eng::Mathf::RoundToInt(only->currentPowerData()->maxKI));
}

TEST_F(BattleTest, SwitchCooldownRefusesTheSecondButtonSwitchButNotAForcedOne) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    BaseCharacter* first = p.At(0);
    BaseCharacter* second = p.At(1);
    EXPECT_EQ(p.LastCharacter(), nullptr);  // none until the first switch

    p.SwitchCharacter(0, false);
    EXPECT_EQ(p.CurrentCharacter(), second);
    EXPECT_EQ(p.LastCharacter(), first);
    EXPECT_EQ(second->stateID(), StateID::AssitJumpInID);
    EXPECT_EQ(first->stateID(), StateID::AssitJumpOutID);

    // Back to the bench, then a button switch inside the 0.5 s window is refused.
    Seconds(0.2f);
    first->ChangeState(first->nullState);
    p.SwitchCharacter(0, false);
    EXPECT_EQ(p.CurrentCharacter(), second);
    // A forced one goes through and opens a new window.
    p.SwitchCharacter(0, true);
    EXPECT_EQ(p.CurrentCharacter(), first);
    second->ChangeState(second->nullState);
    p.SwitchCharacter(0, false);
    EXPECT_EQ(p.CurrentCharacter(), first);
    Seconds(0.55f);
    second->ClearForceState();
    second->ChangeState(second->nullState);
    p.SwitchCharacter(0, false);
    EXPECT_EQ(p.CurrentCharacter(), second);
}

TEST_F(BattleTest, BusyPartnerIsSwitchedInOnlyByForce) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    p.TotalKI = p.TotalMaxKi;
    p.RequestAssist();
    BaseCharacter* partner = p.At(1);
    ASSERT_EQ(partner->stateID(), StateID::AssitJumpInID);
    Seconds(0.6f);
    p.SwitchCharacter(0, false);
    EXPECT_EQ(p.CurrentCharacterIndex, 0);
    // Forced: the partner comes in at once and the rest of its assist queue is gone.
    p.SwitchCharacter(0, true);
    EXPECT_EQ(p.CurrentCharacter(), partner);
    EXPECT_EQ(partner->stateID(), StateID::AssitJumpInID);
    ASSERT_EQ(partner->mForceStates.size(), 1u);
    EXPECT_EQ(partner->mForceStates.back(), partner->idleState);
}

TEST_F(BattleTest, KoWithALivingPartnerSwitchesAndHidesTheFallenOneLater) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    BaseCharacter* first = p.At(0);
    float x = first->transform()->position().x;
    KO(first);
    EXPECT_EQ(p.CurrentCharacter(), p.At(1));
    EXPECT_EQ(p.AliveCount(), 1);
    Seconds(0.9f);
    EXPECT_NEAR(first->transform()->position().x, x, 1000);
    Seconds(0.2f);
    EXPECT_LT(first->transform()->position().x, x - 90000);
}

TEST_F(BattleTest, AllRebornGivesHalfToTheActiveAndThreeTenthsToThePartner) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    Freeze(*m->NPCInfo);
    BattleInformation& p = *m->PlayerInfo;
    for (auto& f : p.CharacterList) f->_isDead = true;
    EXPECT_EQ(p.AliveCount(), 0);
    p.AllReborn();
    BaseCharacter* active = p.CurrentCharacter();
    BaseCharacter* partner = p.At(1);
    EXPECT_EQ(p.AliveCount(), 2);
    EXPECT_EQ(active->HP(), eng::Mathf::RoundToInt(active->maxHP * 0.5f));
    EXPECT_EQ(partner->HP(), eng::Mathf::RoundToInt(partner->maxHP * 0.3f));
}

TEST_F(BattleTest, AllRebornOfASideOfOneRevivesOnlyThatFighter) {
    BattleManager* m = Begin({0, -1}, {4, 5});
    ASSERT_TRUE(m);
    BattleInformation& p = *m->PlayerInfo;
    p.CurrentCharacter()->_isDead = true;
    p.AllReborn();
    EXPECT_EQ(p.AliveCount(), 1);
    EXPECT_EQ(p.CurrentCharacter()->HP(), eng::Mathf::RoundToInt(p.CurrentCharacter()->maxHP * 0.5f));
}
