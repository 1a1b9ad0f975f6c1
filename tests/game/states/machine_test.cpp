// The forced-state queue with the real states: a switch, an assist, hits through the queue,
// and KO and victory clearing it.
#include "StatesFixture.h"

namespace {

class MachineTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        f = Make(true, 0);
        op = Make(false, 40);
        f->StartFight();
    }
    BaseCharacter* f = nullptr;
    BaseCharacter* op = nullptr;
};

TEST_F(MachineTest, AssistQueueRunsJumpInUltimateJumpOut) {
    f->SwitchToMultipleState({f->jumpInState, f->ultimateSkillState, f->jumpOutState});
    EXPECT_EQ(f->currentState, f->jumpInState);
    FramesIn(f, StateID::AssitJumpInID);
    EXPECT_EQ(f->currentState, f->ultimateSkillState);
    FramesIn(f, StateID::UltimateSkillStateID);  // ends on its time and asks for idle
    EXPECT_EQ(f->currentState, f->jumpOutState);
    float x = f->transform()->position().x;
    FramesIn(f, StateID::AssitJumpOutID);
    EXPECT_EQ(f->currentState, f->nullState);
    EXPECT_LT(f->transform()->position().x, x - 99990);
    EXPECT_TRUE(f->mForceStates.empty());
}

TEST_F(MachineTest, HitGoesThroughAndItsEndYieldsTheQueue) {
    f->SwitchToMultipleState({f->jumpInState, f->ultimateSkillState, f->jumpOutState});
    f->OnGetHit(op->GetHitData(HitDataIndexName::ATK_COMBO_1), {});
    EXPECT_EQ(f->currentState, f->hitNormalState);
    EXPECT_EQ(f->mForceStates.size(), 2u);
    FramesIn(f, StateID::HitNormalStateID);
    EXPECT_EQ(f->currentState, f->ultimateSkillState);
}

TEST_F(MachineTest, KoAndVictoryClearTheQueue) {
    // A KO while states are queued plays the KO, not the queued ultimate (R18).
    f->SwitchToMultipleState({f->jumpInState, f->ultimateSkillState, f->jumpOutState});
    f->SetHP(0);
    EXPECT_EQ(f->currentState, f->deadState);
    EXPECT_TRUE(f->mForceStates.empty());
    EXPECT_EQ(Anim(f)->lastId, AnimationIndex::DEAD);
    f->ChangeState(f->idleState);
    EXPECT_EQ(f->currentState, f->deadState);
    EXPECT_EQ(f->stateID(), StateID::NullStateID);

    op->StartFight();
    op->SwitchToMultipleState({op->jumpInState, op->idleState});
    op->OnWin();
    EXPECT_EQ(op->currentState, op->winState);
    EXPECT_TRUE(op->mForceStates.empty());
}

TEST_F(MachineTest, SwitchQueueEndsInIdleAndComputerStartsInItsOwnNull) {
    BaseCharacter* other = Make(false, 60);
    EXPECT_EQ(other->stateID(), StateID::NullStateID);
    EXPECT_NE(other->currentState, other->nullState);
    f->SwitchToMultipleState({f->jumpInState, f->idleState});
    FramesIn(f, StateID::AssitJumpInID);
    EXPECT_EQ(f->currentState, f->idleState);
}

// Re-entering the current state restarts it: the combo step's timer starts over.
TEST_F(MachineTest, ChangingToTheCurrentStateRestartsIt) {
    f->ChangeState(f->atkComboState[0]);
    Frame(f, 10);
    auto* step = static_cast<CharacterAtkComboState*>(f->atkComboState[0]);
    ASSERT_GT(step->RunTime(), 0);
    f->ChangeState(step);
    EXPECT_EQ(step->RunTime(), 0);
}

}  // namespace
