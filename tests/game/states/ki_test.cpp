// KI: the ki throw's cost and hands, charging, and the transformation at a full pool.
#include "StatesFixture.h"

namespace {

// Follows the KI pool through a throw, a transformation and a charge up to the limit. Each test
// sets the pool with SetKI after StartFight and then enters the state directly, so the KI spent on
// entry can be checked before a frame runs. Charging also reads the held charge button, which
// Frame does not clear.
class KiTest : public StatesTest {};

TEST_F(KiTest, ThrowAtExactCostLeavesNothingAndHandsAlternate) {
    BaseCharacter* f = Make(true, 0);
    Make(false, 40);
    f->StartFight();
    f->SetKI(10);
    ASSERT_TRUE(f->normalSkillState->CanEnterState());
    auto* ki = static_cast<CharacterNormalSkillState*>(f->normalSkillState);
    // Asked before the throw, because the hand has changed by the time the throw is over.
    EXPECT_FALSE(ki->IsLeftHand());  // the first throw uses NORMAL_SKILL_1
    f->ChangeState(ki);
    EXPECT_FLOAT_EQ(f->KI(), 0);
    EXPECT_FALSE(ki->CanEnterState());
    FramesIn(f, StateID::NormalSkillStateID);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
    EXPECT_TRUE(ki->IsLeftHand());
}

TEST_F(KiTest, FullPoolTransformsThenChargesAfterTheNewWait) {
    auto lv0 = FullLevel(1000, 200), lv1 = FullLevel(1500, 200);
    lv1->chargeEnergyData.tranformTime = 0.5f;
    BaseCharacter* f = Make(true, 0, {lv0, lv1});
    Make(false, 40);
    f->StartFight();
    f->SetKI(200);
    In(f).charge = true;
    f->ChangeState(f->chargeEnergyState);
    EXPECT_EQ(f->currentPowerLevel, 1);
    // The transformation takes 100 of the 200 KI and moves the fighter to the second level, whose
    // maximum HP and wait apply at once.
    EXPECT_FLOAT_EQ(f->KI(), 100);
    EXPECT_EQ(f->maxHP, 1500);
    auto* charge = static_cast<CharacterChargeEnergyState*>(f->chargeEnergyState);
    EXPECT_FLOAT_EQ(charge->WaitTime(), 0.5f);
    In(f).charge = false;  // a release during the transformation does not cut it short
    Frame(f, 10);
    EXPECT_EQ(f->stateID(), StateID::ChargeEnergyStateID);
    In(f).charge = true;
    int shakes = slink.shakes;
    // With the 10 frames before, this makes 40 frames or 0.63 s, past the 0.5 s wait, so charging
    // has begun.
    Frame(f, 30);
    EXPECT_TRUE(charge->IsActiveCharge());
    EXPECT_EQ(slink.shakes, shakes + 1);
    EXPECT_GT(f->KI(), 100);
}

TEST_F(KiTest, FullPoolAtLastLevelChargesNothing) {
    BaseCharacter* f = Make(true, 0);
    Make(false, 40);
    f->StartFight();
    f->SetKI(0);
    In(f).charge = true;
    f->ChangeState(f->chargeEnergyState);
    while (f->KI() < 200 && f->stateID() == StateID::ChargeEnergyStateID) Frame(f);
    // One more frame with the pool already full, after which the state must report the maximum and
    // KI must not pass 200.
    Frame(f);
    auto* charge = static_cast<CharacterChargeEnergyState*>(f->chargeEnergyState);
    EXPECT_TRUE(charge->IsMaxKi());
    EXPECT_FLOAT_EQ(f->KI(), 200);
    // Entering again: no transformation, and a release ends it in the same frame.
    f->ChangeState(f->idleState);
    f->ChangeState(f->chargeEnergyState);
    // With no further level to reach, the full pool is not spent.
    EXPECT_EQ(f->currentPowerLevel, 0);
    EXPECT_FLOAT_EQ(f->KI(), 200);
    In(f).charge = false;
    Frame(f);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

}  // namespace
