// The ultimate: its cost (not for an assist), its run id and the messages of its skill objects,
// the beam clash and its pushes, the lose hit, the critical slow motion and the exit.
#include "StatesFixture.h"
#include "battle/states/UltimateSkillState.h"
#include "engine/physics/Collider2D.h"

namespace {

// Lets a test hand the state a skill object as if the state had created it.
struct UltimateProbe : CharacterUltimateSkillState {
    using CharacterUltimateSkillState::CharacterUltimateSkillState;
    void Adopt(BaseSkill* s) { superSkill = s; }
};

class UltimateTest : public StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        BaseCharacter::sPlayerStates = [](BaseCharacter& c) {
            fighter_state::InstallPlayerStates(c);
            c.ultimateSkillState = c.MakeState<UltimateProbe>(&c);
        };
        f = Make(true, 0);
        op = Make(false, 40);
        f->StartFight();
        op->StartFight();
        f->SetKI(200);
        skillObj = eng::GameObject::Create("skill");
        skill = skillObj->AddComponent<RecordingSkill>();
    }
    UltimateProbe* Ult() { return static_cast<UltimateProbe*>(f->ultimateSkillState); }
    BaseCharacter* f = nullptr;
    BaseCharacter* op = nullptr;
    eng::GameObject* skillObj = nullptr;
    RecordingSkill* skill = nullptr;
};

TEST_F(UltimateTest, PaysItsCostDarkensAndEndsOnItsTime) {
    EXPECT_TRUE(f->ultimateSkillState->CanEnterState());
    f->ChangeState(f->ultimateSkillState);
    EXPECT_FLOAT_EQ(f->KI(), 120);
    EXPECT_EQ(slink.blackStarts, 1);
    EXPECT_EQ(Anim(f)->lastId, eng::StringHash("ultimate_skill_start"));
    EXPECT_EQ(f->GravityEfforts(), 0);
    int frames = FramesIn(f, StateID::UltimateSkillStateID);
    EXPECT_NEAR(frames * kDt, 1.0f, 2 * kDt);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
    EXPECT_EQ(slink.blackEnds, 1);
    f->SetKI(79);
    EXPECT_FALSE(f->ultimateSkillState->CanEnterState());
}

TEST_F(UltimateTest, AssistPaysNothing) {
    BaseCharacter* partner = Make(true, -20);  // second fighter of the side, not in play
    partner->SwitchToMultipleState({partner->ultimateSkillState});
    EXPECT_EQ(partner->stateID(), StateID::UltimateSkillStateID);
    EXPECT_FLOAT_EQ(partner->KI(), 200);
}

TEST_F(UltimateTest, MessagesOfAnEarlierRunAreIgnored) {
    f->ChangeState(f->ultimateSkillState);
    skill->StartSkill(f);
    int firstId = f->ultimateSkillState->SkillId;
    EXPECT_EQ(skill->skillId, firstId);
    f->ChangeState(f->ultimateSkillState);  // a second run draws a new id
    EXPECT_NE(f->ultimateSkillState->SkillId, firstId);
    skill->End(true, false, false);
    EXPECT_EQ(f->stateID(), StateID::UltimateSkillStateID);
    skill->StartSkill(f);
    skill->End(true, false, false);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

TEST_F(UltimateTest, ClashOutlivesEndTimeAndEveryTapPushesOnce) {
    f->ChangeState(f->ultimateSkillState);
    skill->StartSkill(f);
    Ult()->Adopt(skill);
    skill->End(false, true, false);
    EXPECT_TRUE(Ult()->InClash());
    Frame(f, 100);  // past the 1 s end time
    EXPECT_EQ(f->stateID(), StateID::UltimateSkillStateID);
    EXPECT_EQ(skill->pushes, 0);
    for (int i = 0; i < 3; ++i) {
        In(f).screenTab = true;
        Frame(f);
        Frame(f);
    }
    EXPECT_EQ(skill->pushes, 3);
    EXPECT_FLOAT_EQ(skill->lastPush, 3);
    // An object that already ended is not pushed.
    RecordingSkill::allPushes = 0;
    eng::Destroy(skillObj);
    In(f).screenTab = true;
    Frame(f);
    EXPECT_EQ(RecordingSkill::allPushes, 0);
}

TEST_F(UltimateTest, LostClashThrowsTheCasterIntoItsOwnLoseHit) {
    f->ChangeState(f->ultimateSkillState);
    skill->StartSkill(f);
    skill->End(true, false, true);  // a missed dash-and-strike: lose hit, no return to idle
    EXPECT_EQ(f->stateID(), StateID::HitHardStateID);
    EXPECT_EQ(f->hitHardState->hitData, f->GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE));
    EXPECT_EQ(slink.blackEnds, 1);
}

TEST_F(UltimateTest, LoseHitWithoutItsRecordIsSkipped) {
    auto& list = f->currentPowerData()->hitDataList;
    std::erase_if(list, [](const HitData& h) { return h.index == HitDataIndexName::ULTIMATE_MOVE_LOSE; });
    f->ChangeState(f->ultimateSkillState);
    skill->StartSkill(f);
    skill->End(true, false, true);
    EXPECT_EQ(f->stateID(), StateID::UltimateSkillStateID);
}

TEST_F(UltimateTest, ExitSwitchesTheBodyColliderBackOnUnlessKo) {
    f->ChangeState(f->ultimateSkillState);
    f->bodyCollider()->SetEnabled(false);
    f->ChangeState(f->idleState);
    EXPECT_TRUE(f->bodyCollider()->enabled());
}

// 33 in 100 with the enemy knocked down; never with the enemy merely staggered, never for an assist.
TEST_F(UltimateTest, CriticalSlowMotionNeedsTheEnemyKnockedDown) {
    op->ChangeState(op->hitNormalState);
    for (int i = 0; i < 60; ++i) f->ChangeState(f->ultimateSkillState);
    EXPECT_EQ(slink.slowMotions, 0);
    op->hitHardState->hitData = op->GetHitData(HitDataIndexName::ATK_COMBO_1);
    op->ChangeState(op->hitHardState);
    for (int i = 0; i < 300; ++i) f->ChangeState(f->ultimateSkillState);
    EXPECT_GT(slink.slowMotions, 60);
    EXPECT_LT(slink.slowMotions, 140);
    EXPECT_FLOAT_EQ(slink.lastSlow, 3.5f);

    int before = slink.slowMotions;
    BaseCharacter* partner = Make(true, -20);
    for (int i = 0; i < 60; ++i) partner->SwitchToMultipleState({partner->ultimateSkillState});
    EXPECT_EQ(slink.slowMotions, before);
}

}  // namespace
