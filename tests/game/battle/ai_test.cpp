// The computer opponent's primitives and decisions on a real computer fighter.
#include "BattleFixture.h"

// Every test here steers one computer fighter by hand. SetUp starts a battle, takes the current
// fighter of the computer's side and blanks its AI, so that a test sets just the rates, ranges or
// plan it is about. The test then calls GetNewTask or one of the thinking methods itself and reads
// back currentTask and the fighter's state. Changes with a delay land once Seconds has moved game
// time on.
class AiTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        m = Begin({0, 2}, {4, 5});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null battle.
        ASSERT_TRUE(m);
        npc = dynamic_cast<NpcControl*>(m->NPCInfo->CurrentCharacter());
        ai = Ai(npc);
        ASSERT_TRUE(ai);
        player = m->PlayerInfo->CurrentCharacter();
        ai->aiParam = ConfigAIRecord{};  // every rate 0, no delays
        // The battle has already run some frames, so a plan, a pending change or a think timer
        // could be left over. None and -1 are also what InitData leaves.
        ai->currentTask = TaskIndex::None;
        ai->isChangingState = false;
        ai->mDelayThink = -1;
    }
    // Puts the computer's fighter `d` units to the right of the player's.
    void Apart(float d) {
        // Taking over the player's y and z leaves x as the whole distance. With a positive d the
        // computer stands on the right, so walking towards the player means direction -1.
        eng::Vector3 p = player->transform()->position();
        npc->transform()->SetPosition({p.x + d, p.y, p.z});
    }
    BattleManager* m = nullptr;
    NpcControl* npc = nullptr;
    BaseCharacter* player = nullptr;
    AIControl* ai = nullptr;
};

TEST_F(AiTest, InitDrawsARecordOfTheModesDifficultyAndStartsWithoutAPlan) {
    ai->InitData();
    int difficulty = static_cast<int>(GameData::I()->GetDifficulty(GameMode::VERSUS));
    // Comparing the difficulty alone keeps the test valid whichever record of that difficulty is
    // drawn.
    EXPECT_EQ(ai->aiParam.diffcult, difficulty);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    EXPECT_EQ(ai->mDelayThink, -1);
    EXPECT_EQ(ai->_parent.get(), npc);
}

TEST_F(AiTest, WillActiveAndTheMeleeSplit) {
    // The answer is random, so one call proves little. A slip at either end that shows once in a
    // hundred calls would escape 200 calls only about 13% of the time.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(ai->WillActive(0));
        EXPECT_TRUE(ai->WillActive(100));
    }
    // The counter gets the share that combo and strong leave over, so 0 and 0 make it certain.
    // Rates of 0 and 100 take chance out of each case.
    struct Case {
        int combo, strong;
        TaskIndex only;
    } cases[] = {{100, 0, TaskIndex::WantToAtk}, {0, 100, TaskIndex::WantToStrongAtk}, {0, 0, TaskIndex::WantToCounter}};
    for (const Case& c : cases) {
        ai->aiParam.atk_combo_rate = c.combo;
        ai->aiParam.atk_strong_rate = c.strong;
        for (int i = 0; i < 50; ++i) EXPECT_EQ(ai->ChooseMeleeTask(), c.only);
    }
}

TEST_F(AiTest, WithEveryRateZeroOnlyChargingOrTransformingIsChosen) {
    ai->aiParam.melee_range = 16;
    struct Case {
        float apart;
        float ki;
        bool enemyAtLastLevel;
        TaskIndex task;
    } cases[] = {
        {80, 10, false, TaskIndex::WantToChargeEnergy},  // far, KI below 30
        {80, 60, false, TaskIndex::None},                 // far, enough KI, no chance fires
        {5, 10, false, TaskIndex::None},                  // close: melee plans only, none fires
    };
    for (const Case& c : cases) {
        Apart(c.apart);
        npc->BattleInfo->TotalKI = c.ki;
        // Without this reset, the charging plan of the first case could pass for a choice made in
        // the second, where nothing is expected to fire.
        ai->currentTask = TaskIndex::None;
        ai->GetNewTask();
        EXPECT_EQ(ai->currentTask, c.task) << c.apart << " " << c.ki;
    }
    // Full pool below the last level against an enemy at its last level: transform.
    Apart(5);
    npc->BattleInfo->TotalKI = npc->BattleInfo->TotalMaxKi;
    // Power levels count from zero, so the last one is the size less one.
    player->currentPowerLevel = static_cast<int>(player->levelPowerInfo.size()) - 1;
    ai->currentTask = TaskIndex::None;
    ai->GetNewTask();
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToTransform);
}

TEST_F(AiTest, MeleeRateHundredMakesEveryOtherPlanAMeleePlan) {
    ai->aiParam.melee_rate = 100;
    ai->aiParam.atk_combo_rate = 100;
    ai->aiParam.melee_range = 16;
    Apart(80);
    // 60 is above the 30 below which a distant fighter charges, so the melee rate decides. At 80
    // apart with a range of 16 the plan is made although the fighter would still have to walk.
    npc->BattleInfo->TotalKI = 60;
    ai->GetNewTask();
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToAtk);
}

TEST_F(AiTest, ZeroThinkDelayActsTheFrameAfterChoosing) {
    ai->aiParam.melee_rate = 100;
    ai->aiParam.atk_combo_rate = 100;
    ai->aiParam.melee_range = 1000;  // always in range
    npc->BattleInfo->TotalKI = 60;
    ASSERT_EQ(npc->stateID(), StateID::IdleStateID);
    // The first call just picks the plan and leaves the fighter idle. The second finds the zero
    // delay over and starts the combo at step 0.
    ai->IdleStateThinking();
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToAtk);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    ai->IdleStateThinking();
    EXPECT_EQ(npc->stateID(), StateID::AtkComboStateID);
    EXPECT_EQ(npc->currentState, npc->atkComboState[0]);
}

TEST_F(AiTest, ActionDelayHoldsTheAttackAndSurvivesAStateChange) {
    ai->aiParam.melee_range = 1000;
    ai->aiParam.action_delay = 0.5f;
    ai->currentTask = TaskIndex::WantToCounter;
    // Zero, unlike -1, stands for a plan whose thinking time is over, so the next call goes
    // straight to acting on it.
    ai->mDelayThink = 0;
    ai->IdleStateThinking();
    EXPECT_TRUE(ai->isChangingState);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    ai->IdleStateThinking();  // a pending change: no new decision
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    Seconds(0.3f);
    npc->ChangeState(npc->chargeEnergyState);  // nothing cancels the delayed change
    // 0.3 + 0.25 = 0.55 s, just past the 0.5 s delay, so the counter replaces the charging state
    // entered in between.
    Seconds(0.25f);
    EXPECT_FALSE(ai->isChangingState);
    EXPECT_EQ(npc->stateID(), StateID::CounterStateID);
}

// The arguments are the step just played, counted from 0, whether it landed and whether it was
// guarded. True means the AI has settled how to go on, false lets the combo fall back to idle.
TEST_F(AiTest, ComboThinkingByStepAndOutcome) {
    ai->currentTask = TaskIndex::WantToAtk;
    // The fourth step always ends the plan.
    EXPECT_FALSE(ai->AtkComboThinking(3, true, false));
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    // A landed hit moves on at once.
    ai->currentTask = TaskIndex::WantToAtk;
    EXPECT_TRUE(ai->AtkComboThinking(0, true, false));
    EXPECT_EQ(npc->currentState, npc->atkComboState[1]);
    // A miss with stop_atk_rate 0 plays the next step 0.1 s later.
    EXPECT_TRUE(ai->AtkComboThinking(1, false, false));
    EXPECT_TRUE(ai->isChangingState);
    EXPECT_FALSE(ai->AtkComboThinking(1, false, false));  // pending: back to idle meanwhile
    Seconds(0.12f);
    EXPECT_EQ(npc->currentState, npc->atkComboState[2]);
    // A guarded hit with counter_block_rate 100 turns into the strong-attack plan.
    ai->aiParam.counter_block_rate = 100;
    EXPECT_TRUE(ai->AtkComboThinking(2, false, true));
    EXPECT_EQ(ai->currentTask, TaskIndex::WantToStrongAtk);
    // The strong attack is not started here: the fighter is back in idle with the new plan set.
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}

TEST_F(AiTest, WalksIntoRangeThenAttacksWithoutDelay) {
    ai->aiParam.melee_range = 16;
    ai->aiParam.strong_atk_range = 10;
    ai->currentTask = TaskIndex::WantToAtk;
    Apart(60);
    npc->ChangeState(npc->moveState);
    ai->MoveStateThinking();
    auto* walk = dynamic_cast<NpcMoveSeam*>(npc->moveState);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->moveDirection.x, -1);
    // 10 is inside the range of 16, so one and the same call stops the walk and starts the combo.
    Apart(10);
    ai->MoveStateThinking();
    EXPECT_EQ(walk->moveDirection.x, 0);
    EXPECT_EQ(npc->currentState, npc->atkComboState[0]);
}

TEST_F(AiTest, ChargeEndsWhenFullAndTheWinStateFollowsTheEnemysKo) {
    ai->currentTask = TaskIndex::WantToChargeEnergy;
    npc->ChangeState(npc->chargeEnergyState);
    ai->ChargeEnergyStateThinking(true);
    EXPECT_EQ(ai->currentTask, TaskIndex::None);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    // Setting the flag directly shows the AI a beaten enemy without running a real KO, which would
    // end or change the battle. It is put back below before teardown.
    player->_isDead = true;
    ai->IdleStateThinking();
    EXPECT_EQ(npc->currentState, npc->winState);
    player->_isDead = false;
}
