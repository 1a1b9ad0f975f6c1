// Energy spheres: the aimed sphere's grind (spaced normal hits at a fraction of its speed, then
// the big hit and full speed), its level flight, what removes it (the caster reeling, the view
// left) and what it meets (a beam ends the ultimate, a ki blast goes); the plain sphere's fixed
// grind from the moment it is made; the grinding sphere's strike effect; and the globe's path,
// dive and single landing.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/sphere/EnergyGlobeControl.h"
#include "skills/sphere/Nova.h"
#include "skills/sphere/NovaSimple.h"
#include "skills/sphere/TenTenNova.h"

// Drives sphere skills frame by frame against a real pair of fighters and judges them by what they
// leave behind: HP drops, speed, messages to the caster's ultimate, shakes and surviving objects.
// Each test builds its sphere with a setup callback, calls StartSkill with the player as caster,
// then steps the world. Where the ultimate's messages matter, EnterUltimate has to run before
// StartSkill. A sphere can be destroyed during a step, so tests hold an eng::Ref to it wherever
// that may happen.
class SphereTest : public SkillTest {
protected:
    // A default sphere just short of the computer's fighter, at its chest.
    Nova* MakeNova(float x, const std::function<void(Nova&)>& tune = {}) {
        // The sphere is placed 10 above the fighter's origin and targetOffset aims 10 above it
        // too, so the default flight is level. A test that moves either of them gets a slanted
        // aim.
        return MakeSkill<Nova>({x, npc->transform()->position().y + 10, 0},
                               [&](Nova& n, eng::BoxCollider2D& b) {
                                   b.size = {8, 8};
                                   n.moveSpeed = 60;
                                   n.targetOffset = {0, 10, 0};
                                   // Runs last so that a test can override any of the defaults
                                   // above.
                                   if (tune) tune(n);
                               });
    }
};

TEST_F(SphereTest, NovaGrindsFiveSpacedNormalHitsAtASixthOfItsSpeedThenTheBigHitAndSpeedsUp) {
    EnterUltimate(player, 3);
    Nova* n = MakeNova(40);
    eng::Ref<Nova> ref = n;
    n->StartSkill(player);
    std::vector<float> speeds;
    std::vector<Drop> drops;
    // The loop stops at the sixth drop, so the checks below see the sphere in the very frame of
    // the big hit. The 180 steps, about 2.8 s at 64 a second, only bound a run that falls short.
    for (int i = 0; i < 180 && drops.size() < 6; ++i) {
        int before = npc->HP();
        Step();
        if (npc->HP() != before) drops.push_back({before - npc->HP(), eng::Time::time()});
        // The raw pointer may be read only while the Ref still holds, as a step can remove the
        // sphere.
        if (ref) speeds.push_back(n->currentSpeed);
    }
    ASSERT_TRUE(ref);
    EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt1, kUlt1, kUlt1, kUlt0}));
    // Compares only the five normal hits with each other; the pause before the big hit is left
    // open.
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(drops[i].time - drops[i - 1].time, 0.15f);
    // The counter stays at the five normal hits; the big hit is not added to it.
    EXPECT_EQ(n->hits.hitTime(npc), 5);
    EXPECT_FLOAT_EQ(n->currentSpeed, 60) << "full speed again after the big hit";
    // 60 / 6 = 10, compared exactly because the speed is set by a single division and not eased
    // towards.
    EXPECT_TRUE(std::find(speeds.begin(), speeds.end(), 10.f) != speeds.end()) << "a sixth while grinding";
    EXPECT_TRUE(n->isEndSkill);
    // The ultimate is told at the big hit, not when the sphere finally goes, so the count must
    // still be one after the flight below.
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
    // It flies on without scoring until it leaves the view.
    auto later = Run(npc, 30);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
}

TEST_F(SphereTest, NovaAimsOnceAtTheStartLevelWhenToldAndWaitsUnstarted) {
    npc->transform()->SetPosition({50, 60, 0});  // in the air
    for (bool opp : {true, false}) {
        SCOPED_TRACE(opp);
        Nova* n = MakeNova(0, [&](Nova& s) { s.DirectionOPP = opp; });
        // From (0, 10) the aim point is (50, 70), the fighter's place plus the offset. A true aim
        // therefore climbs, and only the level mode can give a direction with y 0.
        n->transform()->SetPosition({0, 10, 0});
        Step(3);
        EXPECT_FLOAT_EQ(n->transform()->position().x, 0) << "motionless until started";
        n->StartSkill(player);
        // Read before any step: StartSkill itself has to set the direction. With opp true y must
        // differ from 0, with opp false it must be 0.
        EXPECT_EQ(n->moveDirection.y == 0, !opp);
        EXPECT_NEAR(n->moveDirection.magnitude(), 1, 1e-5);
        Step();
        EXPECT_EQ(n->transform()->position().y == 10, !opp) << "level flight keeps its height";
        // Removed by hand so that the first pass's sphere does not fly on into the second.
        eng::Destroy(n->gameObject());
    }
}

TEST_F(SphereTest, NovaGoesWhenItsCasterReelsOrItLeavesTheView) {
    struct Case {
        const char* what;
        float x;
        bool hitCaster;
        bool gone, message;
    };
    // The box is 8 wide, so at x 160 it spans 156 to 164 and at x 148 it spans 144 to 152.
    // Touching the edge is not enough to be removed. Only leaving the view reports to the
    // ultimate; a caster who is hit loses the sphere without a message.
    for (const Case& c : {Case{"caster hit", 0, true, true, false},
                          Case{"entirely past the right edge", 160, false, true, true},
                          Case{"straddling the edge", 148, false, false, false}}) {
        SCOPED_TRACE(c.what);
        EnterUltimate(player, 5);
        // The player is reused for all cases, so messages left from an earlier one would spoil the
        // count.
        Ultimate(player).messages.clear();
        // With no speed the sphere stays at the x of its case, and only the condition under test
        // can remove it.
        Nova* n = MakeNova(c.x, [](Nova& s) { s.moveSpeed = 0; });
        eng::Ref<Nova> ref = n;
        n->StartSkill(player);
        if (c.hitCaster) player->ChangeState(player->hitNormalState);
        Step();
        EXPECT_EQ(!ref, c.gone);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), c.message ? 1 : 0);
        // A surviving sphere is destroyed here, and the step that follows lets the removal finish
        // before the next case.
        if (ref) eng::Destroy(n->gameObject());
        Step();
    }
}

TEST_F(SphereTest, ABeamEndsTheSpheresUltimateAndAKiBlastFlyingIntoItGoes) {
    EnterUltimate(player, 6);
    Nova* n = MakeNova(0, [](Nova& s) { s.moveSpeed = 0; });
    n->transform()->SetPosition({0, 26, 0});
    n->StartSkill(player);
    eng::Transform* blast = skills::Spawn(*npc, "Skills/KiBlast/kai", {12, 16, 0}, npc->GetAtkDirection());
    ASSERT_TRUE(blast);
    // Put right on the sphere's centre, so they overlap from the first step whatever the blast's
    // own aim.
    blast->SetPosition({0, 26, 0});
    eng::Ref<eng::Transform> blastRef = blast;
    skills::Start(*npc, blast);
    Step(2);
    EXPECT_FALSE(blastRef) << "the blast is removed";
    EXPECT_TRUE(Ultimate(player).messages.empty()) << "and the sphere flies on";
    // The beam comes from the opponent and needs time to reach the sphere, hence a wait of up to
    // 200 steps for the message.
    Cast<BaseSkill>(npc, "Skills/KiWaveNew/hiro");
    for (int i = 0; i < 200 && Ultimate(player).messages.empty(); ++i) Step();
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
}

TEST_F(SphereTest, NovaSimpleFliesFromTheStartAndGrindsWithItsFixedNumbers) {
    NovaSimple* n = MakeSkill<NovaSimple>({20, npc->transform()->position().y + 10, 0},
                                          [](NovaSimple& s, eng::BoxCollider2D& b) {
                                              b.size = {8, 8};
                                              s.moveSpeed = 60;
                                          });
    Step();
    // Unlike the aimed sphere, which waits for StartSkill, this one has already left x 20 after
    // one step.
    EXPECT_GT(n->transform()->position().x, 20) << "moves before its start";
    n->StartSkill(player);
    // Cleared so that the log holds only the shakes of this grind.
    shakes.shakeLog.clear();
    auto drops = Run(npc, 150);
    EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt1, kUlt1, kUlt1, kUlt0}));
    // One shake for each hit, in the order of the drops: five equal small ones, then a stronger
    // one for the big hit.
    std::vector<std::pair<float, float>> want(5, {1.f, 0.3f});
    want.push_back({1.5f, 0.5f});
    EXPECT_EQ(shakes.shakeLog, want);
}

TEST_F(SphereTest, TenTenNovaShowsItsStrikeAimedAtTheFighterOnlyWhileGrinding) {
    auto* n = MakeSkill<TenTenNova>({30, npc->transform()->position().y + 10, 0},
                                    [&](TenTenNova& s, eng::BoxCollider2D& b) {
                                        b.size = {8, 8};
                                        s.moveSpeed = 60;
                                        s.MaxNormalHit = 2;
                                        eng::GameObject* fx = eng::GameObject::Create("Strike");
                                        // The effect is a child of the sphere and is assigned
                                        // during setup, so that it is already known when the
                                        // sphere is activated and hides it.
                                        fx->transform()->SetParent(s.transform(), false);
                                        s.HitEffect = fx->transform();
                                    });
    eng::GameObject* fx = n->HitEffect->gameObject();
    EXPECT_FALSE(fx->activeSelf()) << "hidden when activated";
    n->StartSkill(player);
    bool shownWhileSlow = false, shownAtFull = false;
    for (int i = 0; i < 120 && !n->isEndSkill; ++i) {
        Step();
        // The conditional picks which flag to set: the effect was seen either below full speed or
        // at it. Checking after every step catches even a single wrong frame.
        if (fx->activeSelf()) (n->currentSpeed < n->moveSpeed ? shownWhileSlow : shownAtFull) = true;
        if (fx->activeSelf()) {
            EXPECT_GT(n->HitEffect->right().x, 0) << "aimed at the fighter ahead";
        }
    }
    EXPECT_TRUE(n->isEndSkill);
    EXPECT_TRUE(shownWhileSlow);
    EXPECT_FALSE(shownAtFull);
    EXPECT_FALSE(fx->activeSelf()) << "hidden once back at full speed";
}

TEST_F(SphereTest, TheGlobeFollowsTheCasterAlongItsPathDivesAndLandsOnce) {
    EnterUltimate(player, 7);
    npc->transform()->SetPosition({10, npc->transform()->position().y, 0});
    eng::Vector3 start = player->transform()->position();
    // The globe starts 30 above the caster, and that gap is what it has to keep while the path
    // lifts them both.
    auto* g = MakeSkill<EnergyGlobeControl, eng::CircleCollider2D>(
        start + eng::Vector3{0, 30, 0}, [](EnergyGlobeControl& s, eng::CircleCollider2D& c) {
            c.radius = 6;
            s.MoveSpeed = 200;
            s.SmallHitNum = 1;
            s.ExplodePrefab = "Skills/Explosion/kai";
            // Two moves played in turn, 40 up in 0.5 s and then 10 up in 0.25 s, so the dive is
            // due after 0.75 s or 48 steps.
            s.MoveData = {SequenceMoveData{0, {0, 40, 0}, 0.5f}, SequenceMoveData{0, {0, 10, 0}, 0.25f}};
        });
    EXPECT_FALSE(g->GetComponent<eng::CircleCollider2D>()->enabled()) << "no hits before the attack";
    g->StartSkill(player);
    Step(16);  // a quarter second into the first step
    eng::Vector3 mid = player->transform()->position();
    EXPECT_NEAR(mid.x, start.x, 1e-3);
    // Only a loose lower bound on the climb, so the tween's easing is free. The tolerance below is
    // one frame of the path at its average speed: 40 / 0.5 / 64 = 1.25.
    EXPECT_GT(mid.y, start.y + 5);
    // The path's tween moves the caster after the globe's step: the globe is a frame behind.
    EXPECT_NEAR(g->transform()->position().y - mid.y, 30, 40.f / 0.5f / 64 + 1e-3)
        << "the globe stays at its place by the caster";
    EXPECT_FALSE(g->attackStarted);
    // 16 of the 48 steps have run, so 32 remain; 40 leaves a little slack.
    for (int i = 0; i < 40 && !g->attackStarted; ++i) Step();
    ASSERT_TRUE(g->attackStarted) << "the second step's end starts the dive";
    // The fighter was moved to x 10, ahead of the caster and far below the globe, so the dive must
    // point down and forward.
    EXPECT_LT(g->moveDirection.y, 0);
    EXPECT_GT(g->moveDirection.x, 0);
    int booms = 0;
    for (int i = 0; i < 200 && Ultimate(player).messages.empty(); ++i) {
        int before = CountNamed("Explosion");
        Step();
        // Adds one for each frame in which the number of explosions rose, so a second blast in a
        // later frame of the dive would show.
        booms += CountNamed("Explosion") > before;
    }
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
    EXPECT_FLOAT_EQ(player->transform()->position().y, 5) << "put back at y 5 where it lands";
    EXPECT_LT(npc->HP(), npc->maxHP);
    Step(30);
    EXPECT_EQ(booms, 1) << "one landing, one explosion";
    // Nearly half a second after landing, the ultimate must not have been told again.
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
}
