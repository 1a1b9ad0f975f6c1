// Next-state decisions of the player's idle, move and charge states: a table of the state, the
// input of one frame, and where the fighter goes.
#include <functional>

#include "StatesFixture.h"

namespace {

struct Row {
    const char* name;
    StateID from;  // idle, move or charge
    std::function<void(Controller&)> input;
    float ki;
    bool airborne;
    StateID next;
    int assistRequests = 0;
    int assistPersons = 0;
    int switches = 0;
};

std::string RowName(const ::testing::TestParamInfo<Row>& p) { return p.param.name; }
// The value part of a test's listed name: the row's name, never its bytes (they hold pointers,
// which change on every run and break selecting tests by name).
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

class TransitionTable : public StatesTest, public ::testing::WithParamInterface<Row> {};

TEST_P(TransitionTable, OneFrameOfInput) {
    const Row& r = GetParam();
    BaseCharacter* f = Make(true, 0, {}, !r.airborne);
    Make(false, 40);
    pSide.canAssist = true;
    if (r.airborne) {
        ASSERT_FALSE(f->physicHandler->IsGrounded());
    }
    BasicState* from = r.from == StateID::IdleStateID ? f->idleState
                       : r.from == StateID::MoveStateID ? f->moveState
                                                        : f->chargeEnergyState;
    // Charging stands with its wait already over, so a release ends it.
    if (r.from == StateID::ChargeEnergyStateID) {
        f->SetKI(0);
        In(f).charge = true;
        f->ChangeState(from);
        Frame(f, 30);
        In(f).charge = false;
    } else {
        f->ChangeState(from);
    }
    f->SetKI(r.ki);
    r.input(In(f));
    f->currentState->CheckNextState();
    EXPECT_EQ(f->stateID(), r.next);
    EXPECT_EQ(pSide.assistRequests, r.assistRequests);
    EXPECT_EQ(pSide.assistPersons, r.assistPersons);
    EXPECT_EQ(pSide.switches, r.switches);
}

using C = Controller;
const StateID Idle = StateID::IdleStateID, Move = StateID::MoveStateID, Charge = StateID::ChargeEnergyStateID;

INSTANTIATE_TEST_SUITE_P(
    States, TransitionTable,
    ::testing::Values(
        Row{"IdleBlock", Idle, [](C& c) { c.blockHold = true, c.attack = true; }, 50, false, StateID::BlockStateID},
        Row{"IdleBlockInTheAir", Idle, [](C& c) { c.blockHold = true; }, 50, true, StateID::BlockStateID},
        Row{"IdleCharge", Idle, [](C& c) { c.charge = true; }, 50, false, Charge},
        Row{"IdleChargeNeedsGround", Idle, [](C& c) { c.charge = true; }, 50, true, Idle},
        Row{"IdleUltimate", Idle, [](C& c) { c.ultimate = true; }, 80, false, StateID::UltimateSkillStateID, 0, 1},
        Row{"IdleOwnUltimateBeatsAssist", Idle, [](C& c) { c.ultimate = c.assist_ultimate = true; }, 80, false,
            StateID::UltimateSkillStateID, 0, 1},
        Row{"IdleUltimateShortOfKiFallsThrough", Idle, [](C& c) { c.ultimate = true, c.moveX = 1; }, 79, false, Move},
        Row{"IdleAssistStaysIdle", Idle, [](C& c) { c.assist_ultimate = true, c.attack = true; }, 0, false, Idle, 1},
        Row{"IdleKiThrow", Idle, [](C& c) { c.ki = true; }, 10, false, StateID::NormalSkillStateID},
        Row{"IdleKiShortEndsTheFrame", Idle, [](C& c) { c.ki = c.attack = true, c.moveX = 1; }, 9, false, Idle},
        Row{"IdleAttack", Idle, [](C& c) { c.attack = true, c.moveX = 1; }, 50, false, StateID::AtkComboStateID},
        Row{"IdleWalk", Idle, [](C& c) { c.moveY = 0.3f; }, 50, false, Move},
        Row{"IdleTeleportSwitches", Idle, [](C& c) { c.teleport = true; }, 200, false, Idle, 0, 0, 1},
        Row{"MoveBlock", Move, [](C& c) { c.blockHold = true, c.moveX = 1; }, 50, false, StateID::BlockStateID},
        Row{"MoveBlockNeedsGround", Move, [](C& c) { c.blockHold = true, c.moveX = 1; }, 50, true, Move},
        Row{"MoveUltimateIgnored", Move, [](C& c) { c.ultimate = true, c.moveX = 1; }, 200, false, Move},
        Row{"MoveKiShortEndsTheFrame", Move, [](C& c) { c.ki = true; }, 0, false, Move},
        Row{"MoveAttack", Move, [](C& c) { c.attack = true; }, 50, false, StateID::AtkComboStateID},
        Row{"MoveTeleportSwitches", Move, [](C& c) { c.teleport = true, c.moveX = 1; }, 50, false, Move, 0, 0, 1},
        Row{"MoveStickCentred", Move, [](C&) {}, 50, false, Idle},
        Row{"ChargeCounter", Charge, [](C& c) { c.blockPress = true, c.charge = true; }, 50, false,
            StateID::CounterStateID},
        Row{"ChargeKiFiresUltimate", Charge, [](C& c) { c.ki = true; }, 80, false, StateID::UltimateSkillStateID, 0,
            1},
        Row{"ChargeUltimateShortSeesNoAttack", Charge, [](C& c) { c.ultimate = c.attack = true; }, 79, false, Charge},
        Row{"ChargeAttackStrongAttack", Charge, [](C& c) { c.attack = true; }, 50, false, StateID::SuperSkillStateID},
        Row{"ChargeHeldAssist", Charge, [](C& c) { c.charge = c.teleport = true; }, 50, false, Charge, 1},
        Row{"ChargeReleased", Charge, [](C&) {}, 50, false, Idle}),
    RowName);

// The stick past 0.5 jumps with the jump impulse; exactly 0.5 walks.
TEST_F(StatesTest, MoveJumpsOnlyAboveHalfStick) {
    BaseCharacter* f = Make(true, 0);
    f->ChangeState(f->moveState);
    In(f).moveX = 1, In(f).moveY = 0.5f;
    float x0 = f->transform()->position().x;
    Frame(f, 4);
    EXPECT_TRUE(f->physicHandler->IsGrounded());
    EXPECT_GT(f->transform()->position().x, x0);  // walked at 64 units a second
    In(f).moveY = 0.6f;
    Frame(f);
    EXPECT_FLOAT_EQ(f->physicHandler->OnAirMovement().x, 150);
    EXPECT_GT(f->physicHandler->OnAirMovement().y, 300);
}

// Charging: a release during the wait does not end it; once the KI flows a release does.
TEST_F(StatesTest, ChargeReleaseWaitsOutTheWait) {
    BaseCharacter* f = Make(true, 0);
    f->SetKI(0);
    f->ChangeState(f->chargeEnergyState);
    Frame(f, 2);
    EXPECT_EQ(f->stateID(), StateID::ChargeEnergyStateID);  // waitTime 0.2 s still running
    In(f).charge = true;
    Frame(f, 20);
    EXPECT_GT(f->KI(), 0);  // 50 KI a second after the wait
    In(f).charge = false;
    Frame(f);
    EXPECT_EQ(f->stateID(), StateID::IdleStateID);
}

}  // namespace
