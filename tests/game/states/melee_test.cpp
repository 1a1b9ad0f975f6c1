// Attack chain, guard and counter: the chain window, the hit message, the KI reward, the push
// of a blocked hit and the counter's two endings.
#include "StatesFixture.h"

namespace {

// The player's fighter f stands at x 0 and the enemy op at x 40, so "towards the enemy" means
// growing x in these tests.
class MeleeTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        f = Make(true, 0);
        op = Make(false, 40);
        // Only f starts its fight here; a test that needs op fighting as well has to start it
        // itself.
        f->StartFight();
    }
    // The cast is unchecked: i must index one of the combo states, 0 to 3 as used below.
    CharacterAtkComboState* Step(int i) { return static_cast<CharacterAtkComboState*>(f->atkComboState[i]); }
    BaseCharacter* f = nullptr;
    BaseCharacter* op = nullptr;
};

TEST_F(MeleeTest, PressesBeforeTheWindowAreForgotten) {
    f->ChangeState(f->atkComboState[0]);
    In(f).attack = true;
    Frame(f);
    In(f).attack = true;
    Frame(f);
    // Runs until the step ends by itself. Both presses came in its first two frames, so nothing
    // may be queued and the end is idle, not step 1.
    FramesIn(f, StateID::AtkComboStateID);
    EXPECT_EQ(f->currentState, f->idleState);
}

TEST_F(MeleeTest, QueuedStepWaitsForTheAnimationAndAHitMessageDropsIt) {
    f->ChangeState(f->atkComboState[1]);
    Frame(f, 8);  // past changeTime 0.1 s
    In(f).attack = true;
    Frame(f);
    EXPECT_EQ(Step(1)->QueuedState(), f->atkComboState[2]);
    // The first flag reports a landed hit, the second a blocked one.
    AtkReloadParam landed(true, false);
    f->currentState->ReloadState(&landed);
    EXPECT_EQ(Step(1)->QueuedState(), nullptr);
    // The message dropped the queued step but did not close the window, so a new press queues the
    // same step again.
    In(f).attack = true;
    Frame(f);
    ASSERT_EQ(Step(1)->QueuedState(), f->atkComboState[2]);
    Frame(f, 40);  // past endTime: still waiting for the animation
    EXPECT_EQ(f->currentState, f->atkComboState[1]);
    // Marks the animation as finished, the condition the queued step was still missing.
    Anim(f)->norm = 1;
    Frame(f);
    EXPECT_EQ(f->currentState, f->atkComboState[2]);
}

TEST_F(MeleeTest, LastStepQueuesTheGuard) {
    f->ChangeState(f->atkComboState[3]);
    Frame(f, 8);
    In(f).blockHold = true;
    Frame(f);
    EXPECT_EQ(Step(3)->QueuedState(), f->blockState);
    Anim(f)->norm = 1;
    Frame(f);
    EXPECT_EQ(f->stateID(), StateID::BlockStateID);
}

TEST_F(MeleeTest, LandedStepPaysFiveKiBlockedStepNothing) {
    f->SetKI(50);
    f->ChangeState(f->atkComboState[0]);
    AtkReloadParam landed(true, false);
    f->currentState->ReloadState(&landed);
    f->OnGetHit(op->GetHitData(HitDataIndexName::ATK_COMBO_1), {});  // cut short by a hit: still paid
    EXPECT_FLOAT_EQ(f->KI(), 55);
    // Both rewards are read after the step was left, so the check does not depend on when the KI
    // is paid. 50 + 5 gives 55, and the blocked run has to leave it at 55.
    f->ChangeState(f->atkComboState[0]);
    AtkReloadParam blocked(false, true);
    f->currentState->ReloadState(&blocked);
    f->ChangeState(f->idleState);
    EXPECT_FLOAT_EQ(f->KI(), 55);
}

TEST_F(MeleeTest, LungeOnlyFromTheGroundAndStopsWhenBlocked) {
    float x0 = f->transform()->position().x;
    f->ChangeState(f->atkComboState[0]);
    Frame(f, 4);
    float lunged = f->transform()->position().x - x0;
    EXPECT_GT(lunged, 0);
    AtkReloadParam blocked(false, true);
    f->currentState->ReloadState(&blocked);
    Frame(f, 2);  // the mover applies what was gathered before the message
    // Taken only after the leftover movement was applied; an earlier reading would count it as
    // lunge and break the exact comparison below.
    float x1 = f->transform()->position().x;
    Frame(f, 4);
    EXPECT_FLOAT_EQ(f->transform()->position().x, x1);
}

TEST_F(MeleeTest, BlockedHitPushesBackAtHalfAndTheNextReplacesIt) {
    In(f).blockHold = true;
    f->ChangeState(f->blockState);
    auto* block = static_cast<CharacterBlockState*>(f->blockState);
    f->OnGetHit(op->GetHitData(HitDataIndexName::ATK_COMBO_1), {});  // push (40, 0) for 0.1 s
    EXPECT_EQ(f->stateID(), StateID::BlockStateID);
    // Speed and time are both halved: 40 becomes 20 and 0.1 s becomes 0.05 s.
    EXPECT_FLOAT_EQ(block->hitSpeed.x, 20);
    EXPECT_FLOAT_EQ(block->hitTime, 0.05f);
    EXPECT_FLOAT_EQ(block->hitDirection.x, -1);  // away from the enemy on the right
    Frame(f);
    block->SetForce({10, 0}, 1);
    // 10 halved is 5; adding to the first push would give 25.
    EXPECT_FLOAT_EQ(block->hitSpeed.x, 5);
    EXPECT_FLOAT_EQ(block->hitTime, 0.5f);
    // Letting go ends the guard on the next frame, although the 0.5 s push has barely begun.
    In(f).blockHold = false;
    Frame(f);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

TEST_F(MeleeTest, CounterWithoutAHitEndsIntoTheGuardWhenHeld) {
    f->ChangeState(f->counterState);
    EXPECT_TRUE(f->canCounterAtk);
    In(f).blockHold = true;
    int frames = FramesIn(f, StateID::CounterStateID);
    // Two frames of tolerance, because the state can only end on a frame boundary.
    EXPECT_NEAR(frames * kDt, 0.5f, 2 * kDt);
    EXPECT_EQ(f->stateID(), StateID::BlockStateID);
    EXPECT_FALSE(f->canCounterAtk);
}

TEST_F(MeleeTest, CounterableHitFiresTheCounterAttack) {
    op->StartFight();
    f->ChangeState(f->counterState);
    // Still inside the 0.5 s in which the counter waits for a hit.
    Frame(f, 10);
    f->OnGetHit(op->GetHitData(HitDataIndexName::ATK_COMBO_1), {});
    auto* counter = static_cast<CharacterCounterState*>(f->counterState);
    EXPECT_TRUE(counter->CounterActive());
    // The hit restarts the state's clock, so the 0.3 s below count from the hit and not from
    // entry.
    EXPECT_EQ(counter->RunTime(), 0);
    EXPECT_EQ(op->stateID(), StateID::HitNormalStateID);  // the attacker took the counter hit
    EXPECT_EQ(Anim(f)->lastId, AnimationIndex::COUNTER);
    int frames = FramesIn(f, StateID::CounterStateID);
    EXPECT_NEAR(frames * kDt, 0.3f, 2 * kDt);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

}  // namespace
