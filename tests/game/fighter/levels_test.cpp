// Power levels: a new body replaces the old one and its strike markers, HP and KI across a
// power-up, the HP booster, the computer's first-match scaling, and the input snapshot.
#include "FighterFixture.h"
#include "battle/input/Controller.h"
#include "engine/input/TouchControls.h"

class LevelsTest : public FighterTest {};

TEST_F(LevelsTest, PowerUpToANewBodyRebuildsItAndItsMarkers) {
    auto lv0 = Level(1000, "TestBodies/a");
    auto lv1 = Level(1200, "TestBodies/b");
    lv1->maxKI = 150;
    // The same index deals 10 at the first level and 20 at the second, so the lookup further down
    // tells which level answered.
    AddHit(*lv0, HitDataIndexName::ATK_COMBO_1, 10);
    AddHit(*lv1, HitDataIndexName::ATK_COMBO_1, 20);
    BaseCharacter* f = Spawn(true, 0, {lv0, lv1});
    eng::Transform* oldBody = f->AnimatorTransform();
    ASSERT_TRUE(oldBody);
    EXPECT_EQ(f->mHitObjectList.size(), 1u);
    // Leaves 700 of 1000, so the power-up is tested on a hurt fighter.
    f->OnGetDame(300);

    ASSERT_TRUE(f->PowerUpLevel());
    EXPECT_TRUE(oldBody->gameObject()->IsDestroyed());
    ASSERT_TRUE(f->AnimatorTransform());
    EXPECT_EQ(f->AnimatorTransform()->gameObject()->name(), "BodyB(Clone)");
    // Two markers are body B's own; a marker left over from body A would make it three.
    EXPECT_EQ(f->mHitObjectList.size(), 2u);
    // Destroyed children are skipped, so the count is of live bodies: two would mean the old one
    // stayed, none that the new one was not attached.
    int holders = 0;
    for (eng::Transform* c : f->bodyTrans()->children())
        holders += !c->gameObject()->IsDestroyed() && c->gameObject()->name() == "AnimatorHolder";
    EXPECT_EQ(holders, 1);
    // The strike reach now comes from body B's farthest marker (9.5 ahead).
    f->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    EXPECT_NEAR(f->mHitCollider->size.x, 10, 1e-3);
    // Damage is kept, the difference gained; lookups switch to the new level; the pool grows.
    EXPECT_EQ(f->maxHP, 1200);
    // 700 left plus the 200 between the levels' hit points (1200 - 1000) gives 900, still 300
    // below the new maximum.
    EXPECT_EQ(f->HP(), 900);
    EXPECT_EQ(f->GetHitData(HitDataIndexName::ATK_COMBO_1)->dame, 20);
    EXPECT_FLOAT_EQ(playerSide.TotalMaxKi, 150);
    EXPECT_TRUE(f->isMaxPowerLevel());
    // At the last level the call returns false and the level index stays at 1.
    EXPECT_FALSE(f->PowerUpLevel());
    EXPECT_EQ(f->currentPowerLevel, 1);
}

TEST_F(LevelsTest, HpBoosterRaisesStartAndPowerUpHitPoints) {
    // The booster has to be gained before it can be used, and used before Spawn, since the
    // starting hit points already include it: 1000 becomes 1500.
    GameData::I()->GainBooster(BoosterType::HP, 1);
    GameData::I()->UseBooster(BoosterType::HP);
    auto lv0 = Level(1000);
    auto lv1 = Level(1200);
    BaseCharacter* f = Spawn(true, 0, {lv0, lv1});
    EXPECT_EQ(f->maxHP, 1500);
    EXPECT_EQ(f->HP(), 1500);
    ASSERT_TRUE(f->PowerUpLevel());
    // Current hit points gain the plain difference between the levels, 1500 + 200, while the
    // maximum moves from 1500 to 1900, so the two do not rise by the same amount.
    EXPECT_EQ(f->HP(), 1700);
    EXPECT_EQ(f->maxHP, 1900);
}

TEST_F(LevelsTest, ComputerInItsFirstMatchHasReducedHitPointsAndDamage) {
    // An empty record has no matches played, which makes the next one the first. It is set before
    // Spawn because the hit points are scaled as the fighter is built.
    GameData::I()->SetData("{}");
    GameData::I()->SetCurrentGameMode(GameMode::VERSUS);
    BaseCharacter* n = Spawn(false, 40, {Level(1005)});
    // The scale is 0.3: 1005 * 0.3 = 301.5.
    EXPECT_EQ(n->maxHP, 302);  // 301.5 to the even neighbour
    EXPECT_FLOAT_EQ(n->damageMultiplier(), 0.2f);
    // Spawned under the same record and mode, the player's fighter keeps its full hit points and
    // damage.
    BaseCharacter* p = Spawn(true, 0, {Level(1000)});
    EXPECT_EQ(p->maxHP, 1000);
    EXPECT_FLOAT_EQ(p->damageMultiplier(), 1.f);
}

TEST_F(LevelsTest, KiPoolIsSharedCappedAndStartsAtHalf) {
    BaseCharacter* f = Spawn(true, 0, {Level(1000)});
    EXPECT_FLOAT_EQ(f->KI(), 50);
    f->SetKI(500);
    EXPECT_FLOAT_EQ(f->KI(), 100);
    EXPECT_TRUE(f->IsMaxKi());
    link.tutorial = true;
    f->SetKI(10);
    // The request for 10 is ignored and the pool stays full from the step before.
    EXPECT_FLOAT_EQ(f->KI(), 100) << "KI cannot drop during the tutorial";
    link.tutorial = false;
    f->SetKI(-20);
    EXPECT_FLOAT_EQ(f->KI(), -20) << "no lower bound";
}

TEST_F(LevelsTest, PlayerSnapshotReadsTheSticksDirectionOnlyWhileInPlay) {
    BaseCharacter* a = Spawn(true, 0, {Level(1000)});
    // Both fighters belong to the player's side; the first is the one in play until current is
    // changed below.
    BaseCharacter* b = Spawn(true, -40, {Level(1000)});
    eng::input::TouchControls::ResetForTests();
    // Only the direction counts: (0.2, 0.2) has length 0.2828, and 0.2 / 0.2828 = 0.7071 on each
    // axis.
    eng::input::TouchControls::ScriptStick({0.2f, 0.2f});
    eng::input::TouchControls::ScriptTap("ATK");
    eng::input::TouchControls::ScriptTap("ULTIMATE");
    // The scripted touches must be processed before the fighters take their snapshots.
    eng::input::TouchControls::Update();
    a->inputCtr->UpdateInput();
    b->inputCtr->UpdateInput();
    EXPECT_NEAR(a->inputCtr->moveX, 0.7071f, 1e-4);
    EXPECT_NEAR(a->inputCtr->moveY, 0.7071f, 1e-4);
    EXPECT_TRUE(a->inputCtr->attack);
    EXPECT_TRUE(a->inputCtr->ultimate);
    EXPECT_EQ(b->inputCtr->moveX, 0) << "only the side's fighter in play reads input";
    EXPECT_FALSE(b->inputCtr->attack);

    playerSide.current = 1;  // switched: the first fighter clears all but its ultimates
    a->inputCtr->UpdateInput();
    EXPECT_EQ(a->inputCtr->moveX, 0);
    EXPECT_FALSE(a->inputCtr->attack);
    EXPECT_TRUE(a->inputCtr->ultimate);
    // The scripted touches are static state and would otherwise carry over into later tests.
    eng::input::TouchControls::ResetForTests();
}
