// Hit reactions: the stagger restarted by fresh hits, the knock-down's critical slow motion, its
// wall bounce and landing smash, and the computer's variants ending their plan.
#include "StatesFixture.h"
#include "battle/ai/AIControl.h"

namespace {

// Drives a player fighter at x 0 through its hit states, with a computer fighter at x 40 whose hit
// records serve as the blows. Tests edit those records and then pass them to OnGetHit, or put them
// into the hard-hit state and enter it directly, so no attack has to connect. Frame and FramesIn
// then advance time in steps of 1/64 s. The camera's slow motions are counted by the fixture's
// battle link, and the random seed it sets keeps the chance-based counts repeatable.
class HitTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        f = Make(true, 0);
        op = Make(false, 40);
        f->StartFight();
    }
    HitData* OpHit(HitDataIndexName i) { return op->GetHitData(i); }
    BaseCharacter* f = nullptr;
    BaseCharacter* op = nullptr;
};

TEST_F(HitTest, FreshNormalHitRestartsTheStagger) {
    f->OnGetHit(OpHit(HitDataIndexName::ATK_COMBO_1), {});
    auto* hit = static_cast<CharacterHitNormalState*>(f->hitNormalState);
    ASSERT_EQ(f->currentState, hit);
    // The attacker stands to the right, so the push goes left.
    EXPECT_FLOAT_EQ(hit->hitDirection.x, -1);
    Frame(f, 15);  // 0.23 s of a 0.3 s stun
    f->OnGetHit(OpHit(HitDataIndexName::ATK_COMBO_1), {});
    EXPECT_EQ(hit->RunTime(), 0);
    EXPECT_FLOAT_EQ(hit->HitSpeed().x, 40);
    // Counted from the second hit, the full 0.3 s must pass again; without the restart only about
    // 0.07 s would be left.
    int frames = FramesIn(f, StateID::HitNormalStateID);
    EXPECT_NEAR(frames * kDt, 0.3f, 2 * kDt);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

TEST_F(HitTest, LastComboStepMaySlowTheCameraOtherSlotsNever) {
    OpHit(HitDataIndexName::ATK_COMBO_4)->showSlowMotion = true;
    OpHit(HitDataIndexName::ATK_COMBO_4)->hitType = HitType::Hard;
    OpHit(HitDataIndexName::ATK_COMBO_1)->showSlowMotion = true;
    OpHit(HitDataIndexName::ATK_COMBO_1)->hitType = HitType::Hard;
    for (int i = 0; i < 60; ++i) {
        f->hitHardState->hitData = OpHit(HitDataIndexName::ATK_COMBO_1);
        // Going through idle first clears the count of equal hits in a row, so each entry is
        // judged as a first hit.
        f->ChangeState(f->idleState);
        f->ChangeState(f->hitHardState);
    }
    EXPECT_EQ(slink.slowMotions, 0);
    for (int i = 0; i < 300; ++i) {
        f->hitHardState->hitData = OpHit(HitDataIndexName::ATK_COMBO_4);
        f->ChangeState(f->idleState);
        f->ChangeState(f->hitHardState);
    }
    // Slowing is a matter of chance: the bounds lie around 100 of 300 entries, about one in three.
    EXPECT_GT(slink.slowMotions, 60);
    EXPECT_LT(slink.slowMotions, 140);
    EXPECT_FLOAT_EQ(slink.lastSlow, 1);
}

TEST_F(HitTest, OnlyTheSecondDashAttackInARowMaySlowTheCamera) {
    HitData* dash = OpHit(HitDataIndexName::DASH_ATK);
    dash->showSlowMotion = true;
    dash->hitType = HitType::Hard;
    dash->dame = 0;  // many hits, no KO
    auto* hard = static_cast<CharacterHitHardState*>(f->hitHardState);
    int second = 0, third = 0;
    for (int i = 0; i < 200; ++i) {
        f->ChangeState(f->idleState);
        f->OnGetHit(dash, {});
        ASSERT_EQ(f->currentState, hard);
        // Read again before each hit, so the second and third hits are tallied apart.
        int before = slink.slowMotions;
        f->OnGetHit(dash, {});
        second += slink.slowMotions - before;
        EXPECT_EQ(hard->SameHitTime(), 2);
        before = slink.slowMotions;
        f->OnGetHit(dash, {});
        third += slink.slowMotions - before;
    }
    EXPECT_GT(second, 30);
    EXPECT_EQ(third, 0);
    // Leaving the hard-hit state forgets the streak: both the count and the remembered hit slot
    // are reset.
    f->ChangeState(f->idleState);
    EXPECT_EQ(hard->SameHitTime(), 0);
    EXPECT_EQ(hard->LastHitName(), HitDataIndexName::NONE);
}

TEST_F(HitTest, KnockDownBouncesOffTheWallAndSmashesOnLanding) {
    f->transform()->SetPosition({-92, f->transform()->position().y, 0});
    HitData* h = OpHit(HitDataIndexName::ATK_COMBO_4);
    h->hitType = HitType::Hard;
    h->pushVector = {400, 0};
    h->friction = 0.5f;
    h->moveTime = 0.5f;
    // Longer than the 60 frames (0.94 s) the test can run at most, so the stun does not run out
    // before the landing is checked.
    h->stunTime = 1;
    f->OnGetHit(h, {});
    auto* hard = static_cast<CharacterHitHardState*>(f->hitHardState);
    ASSERT_EQ(f->currentState, hard);
    EXPECT_FLOAT_EQ(hard->hitDirection.x, -1);
    EXPECT_TRUE(hard->GroundSmashPending());  // "die" is the only hard-hit animation
    // Stops at the frame in which the wall turns the push around; the direction goes from -1 to
    // 0.5, reversed and halved.
    for (int i = 0; i < 20 && hard->hitDirection.x < 0; ++i) Frame(f);
    EXPECT_FLOAT_EQ(hard->hitDirection.x, 0.5f);
    Frame(f, 40);
    EXPECT_FALSE(hard->GroundSmashPending());
}

TEST_F(HitTest, DeadAndKoIgnoreFreshHits) {
    f->OnGetHit(OpHit(HitDataIndexName::ATK_COMBO_1), {});
    f->SetHP(0);
    // The KO takes effect inside SetHP, with no frame needed in between.
    EXPECT_EQ(f->currentState, f->deadState);
    EXPECT_EQ(Anim(f)->lastId, AnimationIndex::DEAD);
    f->OnGetHit(OpHit(HitDataIndexName::ATK_COMBO_1), {});
    EXPECT_EQ(f->currentState, f->deadState);
}

TEST_F(HitTest, ComputerHitEndsItsPlanAndItsWalkWritesTheStick) {
    auto* ai = op->gameObject()->GetComponent<AIControl>();
    ASSERT_NE(ai, nullptr);
    // Make() detaches the AI from computer fighters, so it is attached again here, before
    // StartFight.
    static_cast<NpcControl*>(op)->aiControl = ai;
    ai->aiParam.think_delay = 100;  // it plans, but does not act within the test
    op->StartFight();
    ai->currentTask = TaskIndex::WantToAtk;
    op->OnGetHit(f->GetHitData(HitDataIndexName::ATK_COMBO_1), {});
    ASSERT_EQ(op->stateID(), StateID::HitNormalStateID);
    FramesIn(op, StateID::HitNormalStateID);
    EXPECT_EQ(op->stateID(), StateID::IdleStateID);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);

    // Detached once more, so that the walk direction set below is the test's own and not the AI's.
    static_cast<NpcControl*>(op)->aiControl.reset();
    auto* walk = static_cast<NPCMoveState*>(op->moveState);
    walk->moveDirection = {-1, 0};
    op->ChangeState(walk);
    float x0 = op->transform()->position().x;
    Frame(op, 20);
    EXPECT_LT(In(op).moveX, 0);
    EXPECT_LT(op->transform()->position().x, x0);
}

}  // namespace
