// Entrances and exits with the real team: the partner's assist (jump-in on the active fighter,
// its ultimate at no KI, jump-out off the stage), a side of one fighter (no switch, no assist),
// and the newcomer's place after a KO.
#include "StatesFixture.h"
#include "battle/team/BattleInformation.h"

namespace {

class AssistTest : public StatesTest {
protected:
    BaseCharacter* Own(float x) { return MakeIn(team, enemy, team.CharacterList, true, x); }
    void Start(int fighters) {
        a = Own(0);
        if (fighters > 1) b = Own(-50);
        op = MakeIn(enemy, team, enemy.CharacterList, false, 40);
        a->StartFight();
        op->StartFight();
        a->SetKI(200);
    }
    BattleInformation team, enemy;
    BaseCharacter* a = nullptr;
    BaseCharacter* b = nullptr;
    BaseCharacter* op = nullptr;
};

TEST_F(AssistTest, PartnerComesInOnTopCastsFreeAndLeavesOffStage) {
    Start(2);
    In(a).assist_ultimate = true;
    Frame(a);
    EXPECT_EQ(a->stateID(), StateID::IdleStateID);
    EXPECT_FLOAT_EQ(team.TotalKI, 120);  // the active fighter paid the partner's cost
    ASSERT_EQ(b->stateID(), StateID::AssitJumpInID);
    EXPECT_FLOAT_EQ(b->transform()->position().x, a->transform()->position().x);
    FramesIn(b, StateID::AssitJumpInID);
    ASSERT_EQ(b->stateID(), StateID::UltimateSkillStateID);
    EXPECT_FLOAT_EQ(team.TotalKI, 120);
    FramesIn(b, StateID::UltimateSkillStateID);
    ASSERT_EQ(b->stateID(), StateID::AssitJumpOutID);
    int frames = FramesIn(b, StateID::AssitJumpOutID);
    EXPECT_NEAR(frames * kDt, 0.25f, 2 * kDt);
    EXPECT_EQ(b->currentState, b->nullState);
    EXPECT_LT(b->transform()->position().x, -99000);
    EXPECT_EQ(team.CurrentCharacter(), a);
}

TEST_F(AssistTest, SideOfOneNeitherAssistsNorSwitches) {
    Start(1);
    In(a).assist_ultimate = true;
    Frame(a);
    In(a).teleport = true;
    Frame(a);
    EXPECT_EQ(a->currentState, a->idleState);
    EXPECT_FLOAT_EQ(team.TotalKI, 200);
    EXPECT_EQ(team.CurrentCharacter(), a);
}

TEST_F(AssistTest, TeleportButtonSwitchesInTheBenchedFighter) {
    Start(2);
    In(a).teleport = true;
    Frame(a);
    EXPECT_EQ(a->stateID(), StateID::AssitJumpOutID);
    EXPECT_EQ(b->stateID(), StateID::AssitJumpInID);
    EXPECT_FLOAT_EQ(b->transform()->position().x, a->transform()->position().x);
    FramesIn(b, StateID::AssitJumpInID);
    EXPECT_EQ(b->currentState, b->idleState);
    EXPECT_EQ(team.CurrentCharacter(), b);
}

TEST_F(AssistTest, NewcomerAfterAKoStandsHalfWayToTheFarEdge) {
    Start(2);
    slink.camX = 5;
    float y = a->transform()->position().y;
    a->SetHP(0);
    ASSERT_EQ(b->stateID(), StateID::AssitJumpInID);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 5 - 0.5f * 60);  // the enemy stands right of the camera
    EXPECT_FLOAT_EQ(b->transform()->position().y, y);
    EXPECT_EQ(op->stateID(), StateID::IdleStateID);
}

}  // namespace
