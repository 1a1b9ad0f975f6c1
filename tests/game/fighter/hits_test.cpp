// Facing, the attack box, the damage formula, block and counter outcomes, missing hit records,
// training and KO.
#include "FighterFixture.h"
#include "battle/fighter/CheckAtkCollider.h"
#include "engine/core/Log.h"

namespace {
// Drives the hit rules by hand, without running a battle. Most tests place a pair with SetUpPair,
// then either open the attack box with SetHitDataIndex and resolve it through CheckHit, or skip
// the box and call OnGetHit, hitOpponent or OnGetDame directly. Outcomes are read from HP, from
// the recording states of both fighters and from the counters in the link. Since a check closes
// the box, each further strike has to set the index again.
eng::BoxCollider2D* AtkBox(BaseCharacter* f) { return f->mHitCollider.get(); }
}  // namespace

class HitsTest : public FighterTest {
protected:
    // Gives both fighters the same three hits with different damage, so an HP loss tells which
    // record struck. Facing is updated only after both exist and stand on the floor, because the
    // player's fighter is spawned while the other side is still empty.
    void SetUpPair(float px, float nx) {
        auto pl = Level(1000);
        auto nl = Level(1000);
        for (auto* lv : {pl.get(), nl.get()}) {
            AddHit(*lv, HitDataIndexName::ATK_COMBO_1, 12);
            AddHit(*lv, HitDataIndexName::ATK_COMBO_2, 15);
            // Being the one Hard record, it also shows in the victim's state: hitHardState instead
            // of hitNormalState.
            AddHit(*lv, HitDataIndexName::COUNTER, 30, HitType::Hard);
        }
        p = Spawn(true, px, {pl});
        n = Spawn(false, nx, {nl});
        Settle(p);
        Settle(n);
        p->UpdateFacingEnemy();
        n->UpdateFacingEnemy();
    }
    BaseCharacter* p = nullptr;
    BaseCharacter* n = nullptr;
};

TEST_F(HitsTest, FacingMirrorsBodyAttackBoxAndSpawnOffsets) {
    SetUpPair(0, 40);
    for (BaseCharacter* f : {p, n}) {
        float sign = f == p ? 1.f : -1.f;
        float x = f->transform()->position().x;
        EXPECT_EQ(f->isFacingRight, f == p);
        EXPECT_EQ(f->bodyTrans()->localScale().x, sign);
        EXPECT_EQ(f->GetAtkDirection(), eng::Vector2(sign, 0));
        eng::Vector3 spawn = f->CalculatorSpawnPosition({10, 5, 0});
        // The x offset is mirrored and y is not: for the player at 0 an offset of 10 lands at 10,
        // for the opponent at 40 it lands at 30.
        EXPECT_NEAR(spawn.x, x + sign * 10, 1e-4);
        EXPECT_NEAR(spawn.y, f->transform()->position().y + 5, 1e-4);
        // The marker of body A is 3 units ahead: the box runs from the fighter 7 units forward.
        f->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
        eng::Bounds b = AtkBox(f)->bounds();
        // The near edge is the box's min for a fighter facing right and its max for one facing
        // left.
        EXPECT_NEAR(sign > 0 ? b.min().x : b.max().x, x, 1e-3);
        EXPECT_NEAR(b.size.x, 7, 1e-3);
        EXPECT_TRUE(AtkBox(f)->gameObject()->activeSelf());
    }
    // Same x: no direction to the opponent.
    n->transform()->SetPosition(p->transform()->position());
    // A zero vector is the expected answer here, so callers cannot count on a unit direction.
    EXPECT_EQ(p->GetOpDirection(), eng::Vector2{});
}

// Each expected offset is half the width, which keeps the near edge on the fighter. For the dash
// the width of 10 grows to 14 and the offset from 5 to 7, so all the growth goes forward. The
// levels hold no hit records, so sizing the box must not depend on finding one.
TEST_F(HitsTest, AttackBoxWidthFollowsTheFarthestMarkerWithMinimumsAndDashGrowth) {
    struct Case {
        const char* body;
        bool weapon;
        HitDataIndexName slot;
        float size, offset;
    } cases[] = {
        {"TestBodies/a", false, HitDataIndexName::ATK_COMBO_1, 7, 3.5f},   // 3.5 widened, near edge kept
        {"TestBodies/a", true, HitDataIndexName::ATK_COMBO_1, 30, 15},     // weapon minimum
        {"TestBodies/b", false, HitDataIndexName::ATK_COMBO_1, 10, 5},     // farthest marker 9.5 ahead
        {"TestBodies/b", false, HitDataIndexName::DASH_ATK, 14, 7},        // x1.4, offset +2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " slot " + ToString(c.slot));
        auto lv = Level(1000, c.body);
        lv->isWeaponts = c.weapon;
        BaseCharacter* f = Spawn(true, -50, {lv});
        f->SetHitDataIndex(c.slot);
        EXPECT_NEAR(AtkBox(f)->size.x, c.size, 1e-3);
        EXPECT_NEAR(AtkBox(f)->offset.x, c.offset, 1e-3);
        EXPECT_EQ(f->currentHitDataIndex, c.slot);
    }
}

TEST_F(HitsTest, OpenedBoxChecksOnceAndDeliversTheComboStepsHit) {
    SetUpPair(0, 12);
    // The combo step decides the damage here, not the index: the box is opened with ATK_COMBO_1,
    // worth 12, yet the loss is 15.
    p->ChangeState(p->atkComboState[1]);
    p->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    AtkBox(p)->GetComponent<CheckAtkCollider>()->CheckHit();
    EXPECT_FALSE(AtkBox(p)->gameObject()->activeSelf());
    EXPECT_EQ(n->HP(), 1000 - 15) << "step 1 strikes with ATK_COMBO_2";
    // The cast holds because InstallRecordingStates filled this slot.
    auto* step = static_cast<RecordingState*>(p->atkComboState[1]);
    EXPECT_TRUE(step->lastWasAtk && step->lastHitOP && !step->lastHitBlock);
    EXPECT_EQ(n->currentState, n->hitNormalState);
    EXPECT_EQ(link.shakes, 1);
    // Out of reach: the box closes and nobody learns anything.
    n->transform()->SetPosition({60, 9, 0});
    // The first check closed the box, so it has to be opened again before the miss can be tried.
    p->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    AtkBox(p)->GetComponent<CheckAtkCollider>()->CheckHit();
    EXPECT_EQ(n->HP(), 985);
    // Still 1 from the first strike: a miss sends the attacker's state no message.
    EXPECT_EQ(step->reloads, 1);
}

// The loss is damage times the attacker's multiplier times the link's modifier, rounded once at
// the end. Ties go to the even number: 5 x 0.5 = 2.5 gives 2, 7 x 0.5 = 3.5 gives 4, and 1.5 x 5 =
// 7.5 gives 8.
TEST_F(HitsTest, DamageRoundsHalfToEvenAfterMultiplierAndModifier) {
    struct Case {
        float multiplier, modifier;
        int dame, loss;
    } cases[] = {
        {0.2f, 2, 15, 6}, {1, 0.5f, 5, 2}, {1, 0.5f, 7, 4}, {1, 0.5f, 11, 6}, {1, 1, 0, 0}, {1.5f, 1, 5, 8},
    };
    SetUpPair(0, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.dame << " x " << c.modifier);
        // The multiplier is set on n, the one dealing the damage, while p takes it.
        n->_damageMultiplier = c.multiplier;
        link.modifier = c.modifier;
        p->maxHP = 1000;
        // Refilled for each case, so losses do not add up across the table.
        p->SetHP(1000);
        p->OnGetDame(c.dame);
        EXPECT_EQ(p->HP(), 1000 - c.loss);
    }
}

TEST_F(HitsTest, PowerBoosterRaisesDamageToTheComputersFightersOnly) {
    GameData::I()->GainBooster(BoosterType::POWER, 1);
    // Gaining only puts the booster in stock; using it makes it count for this battle. The
    // expected 13 from a hit of 10 is a raise of 30 percent.
    GameData::I()->UseBooster(BoosterType::POWER);
    SetUpPair(0, 40);
    n->OnGetDame(10);
    EXPECT_EQ(n->HP(), 1000 - 13);
    p->OnGetDame(10);
    EXPECT_EQ(p->HP(), 1000 - 10);
}

TEST_F(HitsTest, BlockedHitPushesTheBlockerAndTellsTheAttacker) {
    SetUpPair(0, 12);
    n->ChangeState(n->blockState);
    p->ChangeState(p->atkComboState[0]);
    p->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    AtkBox(p)->GetComponent<CheckAtkCollider>()->CheckHit();
    auto* block = static_cast<RecordingBlock*>(n->blockState);
    auto* step = static_cast<RecordingState*>(p->atkComboState[0]);
    EXPECT_EQ(n->HP(), 1000);
    // Force and time come straight from the record's pushVector and moveTime as AddHit set them.
    EXPECT_EQ(block->force, eng::Vector2(40, 0));
    EXPECT_FLOAT_EQ(block->time, 0.12f);
    EXPECT_EQ(block->reloads, 1);
    EXPECT_TRUE(step->lastWasAtk && !step->lastHitOP && step->lastHitBlock);
    // A block-breaking hit counts as landed for the attacker; the blocker's rule is unchanged.
    p->GetHitData(HitDataIndexName::ATK_COMBO_1)->canBreakBlock = true;
    p->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    AtkBox(p)->GetComponent<CheckAtkCollider>()->CheckHit();
    EXPECT_TRUE(step->lastHitOP && !step->lastHitBlock);
    // The blocker is told of the second hit as well, even though the attacker saw it land.
    EXPECT_EQ(block->reloads, 2);
}

TEST_F(HitsTest, CounterStanceAnswersCounterableHitsWithItsCounterHit) {
    SetUpPair(0, 12);
    n->ChangeState(n->counterState);
    // A counter needs both flags: this one on the defender and canCounter on the incoming hit.
    // Being in counterState alone is not enough, as the second half shows.
    n->canCounterAtk = true;
    HitData* strike = p->GetHitData(HitDataIndexName::ATK_COMBO_1);
    strike->canCounter = true;
    n->OnGetHit(strike, {8, 20, 0});
    EXPECT_EQ(n->HP(), 1000);
    // The 30 comes from the defender's own COUNTER record, and the defender loses nothing.
    EXPECT_EQ(p->HP(), 1000 - 30);
    EXPECT_EQ(p->currentState, p->hitHardState) << "the COUNTER record is a hard hit";
    EXPECT_EQ(static_cast<RecordingState*>(n->counterState)->reloads, 1);
    // Without the stance flag the same hit lands.
    n->canCounterAtk = false;
    n->OnGetHit(strike, {8, 20, 0});
    EXPECT_EQ(n->HP(), 1000 - 12);
}

TEST_F(HitsTest, MissingHitRecordIsSkippedAndLoggedOnce) {
    SetUpPair(0, 12);
    p->ChangeState(p->atkComboState[0]);
    // The error count is shared by the whole process, so the test compares against its value from
    // before.
    int errors = eng::log::Count(eng::log::Level::Error);
    for (int i = 0; i < 3; ++i) {
        // SUPER_ATK_1 has no record in these levels. Writing the field directly skips
        // SetHitDataIndex, so no box is opened.
        p->currentHitDataIndex = HitDataIndexName::SUPER_ATK_1;
        p->hitOpponent({8, 20, 0});
    }
    EXPECT_EQ(n->HP(), 1000);
    // The opponent was never put into a state, so the null id shows that no hit reaction was
    // started.
    EXPECT_EQ(n->stateID(), StateID::NullStateID);
    EXPECT_EQ(eng::log::Count(eng::log::Level::Error), errors + 1);
    n->OnGetHit(nullptr, {});
    EXPECT_EQ(n->HP(), 1000);
}

TEST_F(HitsTest, TrainingFighterCannotBeKnockedOutAndKOIsFinal) {
    SetUpPair(0, 40);
    GameData::I()->SetCurrentGameMode(GameMode::TRAINING);
    p->SetHP(-5);
    // In training a drop below zero refills to the full 1000, and the side is told so with a
    // fraction of 1.
    EXPECT_EQ(p->HP(), 1000);
    EXPECT_FALSE(p->isDead());
    EXPECT_FLOAT_EQ(playerSide.lastHP, 1.f);

    GameData::I()->SetCurrentGameMode(GameMode::VERSUS);
    // A KO with queued states still ends in the dead state (R18) and ends the battle.
    p->SwitchToMultipleState({p->jumpInState, p->idleState});
    p->SetHP(0);
    EXPECT_TRUE(p->isDead());
    EXPECT_EQ(p->currentState, p->deadState);
    EXPECT_TRUE(p->mForceStates.empty());
    EXPECT_EQ(link.ends, 1);
    EXPECT_FALSE(p->bodyCollider()->enabled());
    p->SetHP(-10);
    EXPECT_EQ(link.ends, 1) << "the KO flow runs once";
    p->ChangeState(p->idleState);
    // The dead state refuses later changes, so even a direct ChangeState leaves the fighter there.
    EXPECT_EQ(p->currentState, p->deadState);
}
