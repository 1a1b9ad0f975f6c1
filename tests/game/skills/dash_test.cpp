// Dash-and-strike controllers: the run and its strike with the delayed damage, the misses (a
// fighter that does not reel, the dash time, the screen edge) that end the dash for good, the
// spawned damage with the controller's hit definitions, the wind-up dash with its strike, its
// reappearance beside the opponent and its finish started once, the catch and its rope (thrown,
// holding, pulling, gone at contact) and the opponent dragged in, released when the controller
// goes, the spawn-only dash, and the broken first hit written to the shared definition.
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "engine/physics/Collider2D.h"
#include "skills/area/DelayMultiHitSkill.h"
#include "skills/dash/CatchAndHitSkillControl.h"
#include "skills/dash/CatchRope.h"
#include "skills/dash/DashAndHitSkillControl.h"
#include "skills/dash/RunAndHitSkillControl.h"
#include "skills/dash/RunAndTeleportSkillControl.h"

// Runs whole dash attacks against a standing opponent and compares the animations played, the
// health drops, the camera shakes and the end messages with what each controller should produce.
// Every test sets up its controller in a callback, starts it, and records frames until a message
// arrives or the time is up. The caster is normally put in the ultimate state first, since that
// state collects the messages. Positions after a miss or a release are compared only once a few
// frames have passed, because movement from the last frame still has to land.
class DashTest : public StrikeTest {
protected:
    // Shared settings, meant to be called first in a setup callback, so that a test can still
    // replace one, as several do with DashAnim. DetectOffset is the gap at which the dash counts
    // as contact.
    static void Strike(DashStrikeSkill& s) {
        s.DashAnim = "lead";
        s.SkillAnim = "strike";
        s.DetectOffset = 14;
    }
    HitData* Ult1(BaseCharacter* f) { return f->GetHitData(HitDataIndexName::ULTIMATE_MOVE_1); }
    // The gap between the two bodies' facing edges.
    float Gap() const { return X(npc) - 7 - (X(player) + 7); }
};

TEST_F(DashTest, RunAndHitRunsStrikesAndDealsItsDelayedDamageOrMissesForGood) {
    // ends and misses say which single message is expected. ult1After is the type of the caster's
    // first ultimate hit once the case is over.
    struct Case {
        const char* name;
        bool brokenAtFirst = true;
        bool npcBlocks = false;
        float dashTime = -1;
        float halfWidth = 150;  // the visible stage
        std::vector<std::string> anims;
        std::vector<int> drops;
        bool ends, misses;
        HitType ult1After;
    };
    // The blocking pair shows what BrokenAtFirst changes: a normal first hit leaves the blocker
    // standing and counts as a miss, while a broken one opens the block and the whole strike
    // follows.
    const Case cases[] = {
        {"a reeling opponent",
         true,
         false,
         -1,
         150,
         {"run", "lead", "strike"},
         {kUlt1, kUlt0, kUlt1, kUlt1},
         true,
         false,
         HitType::Broken},
        {"its first hit left normal",
         false,
         false,
         -1,
         150,
         {"run", "lead", "strike"},
         {kUlt1, kUlt0, kUlt1, kUlt1},
         true,
         false,
         HitType::Normal},
        {"a blocking opponent", false, true, -1, 150, {"run"}, {}, false, true, HitType::Normal},
        {"a block broken through",
         true,
         true,
         -1,
         150,
         {"run", "lead", "strike"},
         {kUlt1, kUlt0, kUlt1, kUlt1},
         true,
         false,
         HitType::Broken},
        {"out of dash time", true, false, 0.1f, 150, {"run"}, {}, false, true, HitType::Normal},
        {"at the screen edge", true, false, -1, 40, {"run"}, {}, false, true, HitType::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        shakes.halfWidth = c.halfWidth;
        if (c.npcBlocks) npc->ChangeState(npc->blockState);
        EnterUltimate(player, 3);
        auto* run = MakeController<RunAndHitSkillControl>(player, [&](RunAndHitSkillControl& s) {
            Strike(s);
            s.PrepareAnim = "run";
            s.BrokenAtFirst = c.brokenAtFirst;
            // At -1 the dash runs until it makes contact. With 0.1 it gives up after about six
            // frames, long before reaching the opponent.
            s.DashTime = c.dashTime;
            s.DamageObject.timeCreate = 0.1f;
            // These come at 0.15 and 0.25 s, after the main damage at 0.1, which gives the order
            // of the drops: contact, the big hit, then two normal ones.
            s.AdditionNormalDamageObject = {Projectile{"", 0.15f, {}}, Projectile{"", 0.25f, {}}};
            s.amplitudeBigHit = 3, s.durationBigHit = 0.4f, s.amplitudeNormalHit = 1,
            s.durationNormalHit = 0.2f;
        });
        run->StartSkill(player);
        EXPECT_FALSE(player->bodyCollider()->enabled()) << "unhittable while it runs";
        // Stops at the first message, so the drops and animations cover the attack up to its end
        // or its miss.
        Timeline t = Record(player, npc, 64 * 2, [&] { return !Ultimate(player).messages.empty(); });
        EXPECT_EQ(t.anims, c.anims);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), c.ends ? 1 : 0);
        EXPECT_EQ(Ultimate(player).Count(true, false, true), c.misses ? 1 : 0);
        EXPECT_TRUE(player->bodyCollider()->enabled()) << "hittable again at the end and at a miss";
        if (c.ends) {
            EXPECT_EQ(Amounts(t.drops), c.drops);
            // The limit is the DetectOffset of 14 set in Strike.
            EXPECT_LE(Gap(), 14.f) << "stopped where its ray touched the opponent";
            // One shake for each delayed hit, the big one first. The contact hit gives none.
            EXPECT_EQ(shakes.shakeLog,
                      (std::vector<std::pair<float, float>>{{3, 0.4f}, {1, 0.2f}, {1, 0.2f}}));
        } else {
            // The miss is sent in the middle of a frame, so the caster may still move a little.
            // Its position is taken after that and compared 20 frames later.
            Run(npc, 2);  // the last frame's movement lands
            float at = X(player);
            Run(npc, 20);
            EXPECT_FLOAT_EQ(X(player), at) << "a miss ends the run";
            EXPECT_EQ(Ultimate(player).Count(true, false, true), 1) << "and sends its message once";
            EXPECT_EQ(npc->HP(), npc->maxHP);
        }
        if (c.halfWidth < 150) {
            // The caster has to get this far first, which shows that the edge stopped it and not
            // an immediate miss at the start.
            EXPECT_GT(X(player), 20 - 2.f);
        }
        // It stays Normal when the dash misses, even with BrokenAtFirst set, so the definition is
        // written only when the contact hit happens.
        EXPECT_EQ(Ult1(player)->hitType, c.ult1After) << "the first hit writes the shared definition";
    }
}

TEST_F(DashTest, SpawnedDamageUsesTheControllersHitsAndOnlyKeptObjectsGoWithIt) {
    EnterUltimate(player, 5);
    eng::Ref<RunAndHitSkillControl> run =
        MakeController<RunAndHitSkillControl>(player, [](RunAndHitSkillControl& s) {
            Strike(s);
            // The last value marks an object that destroys itself. Those with false are kept in
            // the controller's list and go with it.
            s.DamageObject = {kHit, 0.1f, {12, 16, 0}, false};
            s.AdditionNormalDamageObject = {Projectile{kLasting, 0.2f, {12, 16, 0}, false},
                                            Projectile{kLasting, 0.25f, {12, 16, 0}, true}};
        });
    run->StartSkill(player);
    // Set after the start but before contact, so the slots have to be read when a hit is made. The
    // first index serves the normal hits and the second the big one.
    run->SetHitDataIndex(HitDataIndexName::ULTIMATE_MOVE_2, HitDataIndexName::ULTIMATE_MOVE_LOSE);
    auto drops = Run(npc, 64);
    // The contact hit, the main area's hard check, the two further areas' normal checks: all with
    // the controller's slots.
    EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt2, kLose, kUlt2, kUlt2}));
    // The main area and the first further area are kept. The second further area has its last
    // value true and is left out.
    ASSERT_EQ(run->bulletList.size(), 2u) << "the auto-destroyed entry is not kept";
    EXPECT_EQ(CountNamed("LastingHit"), 2);
    eng::Destroy(run->gameObject());
    Step();
    // Of the two lasting areas only the kept one went with the controller; the other lives out its
    // own time.
    EXPECT_EQ(CountNamed("LastingHit"), 1) << "what it kept goes with it, the rest stays";
}

TEST_F(DashTest, RunAndTeleportWindsUpStrikesReappearsBesideTheOpponentAndFinishesOnce) {
    // enemyMoves goes into isEnemyMoveToPlayer, which leaves out the run animation while the dash
    // itself still reaches the opponent.
    struct Case {
        const char* name;
        const char* prepare;
        bool enemyMoves;
        std::vector<std::string> anims;
    };
    const Case cases[] = {
        {"with a wind-up", "wind", false, {"wind", "run", "strike", "final"}},
        {"without one", "", false, {"run", "strike", "final"}},
        {"the dash loop withheld", "wind", true, {"wind", "strike", "final"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EnterUltimate(player, 7);
        auto* run = MakeController<RunAndTeleportSkillControl>(player, [&](RunAndTeleportSkillControl& s) {
            Strike(s);
            // Replaces the value from Strike, so the dash shows up as run in the recorded list.
            s.DashAnim = "run";
            s.PrepareAnim = c.prepare;
            s.isEnemyMoveToPlayer = c.enemyMoves;
            s.SkillAnimFinal = "final";
            s.TargetPosition = {25, 0, 0};
            s.DamageObject.timeCreate = 0.1f;
        });
        run->StartSkill(player);
        bool hittable = true;
        float npcX = X(npc);
        float strikeAt = -1, teleportAt = -1, endAt = -1;
        Timeline t = Record(player, npc, 64 * 3, [&] {
            // Gathered over every frame, because a collider switched off for a moment and back on
            // would not show in a check at the end.
            hittable &= player->bodyCollider()->enabled();
            if (strikeAt < 0 && Playing(player) == "strike") strikeAt = eng::Time::time();
            // The caster starts on the left, so the first frame in which it stands beyond the
            // opponent is the frame of its reappearance.
            if (teleportAt < 0 && X(player) > npcX) teleportAt = eng::Time::time();
            if (endAt < 0 && !Ultimate(player).messages.empty()) endAt = eng::Time::time();
            // Recording goes on for the full three seconds, since stopping at the first message
            // would hide a finish that runs twice.
            return false;
        });
        EXPECT_EQ(t.anims, c.anims);
        EXPECT_TRUE(hittable) << "it never makes the caster unhittable";
        EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt1, kUlt0}));
        EXPECT_NEAR(X(player), npcX + 25, 0.5f) << "behind the opponent, which stood still";
        EXPECT_NEAR(teleportAt - strikeAt, kStrike, 2.f / 64);
        // The end comes 0.3 s after the final animation is over, counted from the reappearance.
        EXPECT_NEAR(endAt - teleportAt, kFinal + 0.3f, 3.f / 64);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1)
            << "the finish runs once, however long it holds";
    }
}

TEST_F(DashTest, DashAndHitDealsOnlyWhatItSpawns) {
    EnterUltimate(player, 2);
    auto* dash = MakeController<DashAndHitSkillControl>(player, [](DashAndHitSkillControl& s) {
        Strike(s);
        s.DashAnim = "run";
        s.PrepareAnim = "wind";
        s.DamageObject = {kHit, 0.1f, {12, 16, 0}, false};
        s.AdditionNormalDamageObject = {Projectile{"", 0.05f, {}},
                                        Projectile{kHit, 0.3f, {12, 16, 0}, false}};
    });
    dash->StartSkill(player);
    // Unlike the run-and-hit controller, this one leaves the caster hittable from the start.
    EXPECT_TRUE(player->bodyCollider()->enabled());
    Timeline t = Record(player, npc, 64 * 2, [&] { return !Ultimate(player).messages.empty(); });
    EXPECT_EQ(t.anims, (std::vector<std::string>{"wind", "run", "strike"}));
    // The contact hit and the two spawned areas; the entry without a template deals nothing.
    EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt1, kUlt0, kUlt0}));
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
}

TEST_F(DashTest, CatchFliesHoldsThenDragsTheOpponentInAndGoesAtContact) {
    struct Case {
        const char* name;
        float catchY;  // the catch's height from the controller
        bool caught;
    };
    for (const Case& c : {Case{"caught", 0, true}, Case{"missed: dragged all the same", 200, false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Brought closer than usual, so that the catch arrives while the caster is still winding
        // up.
        npc->transform()->SetPosition({20, npc->transform()->position().y, 0});
        EnterUltimate(player, 9);
        auto* ctl = MakeController<CatchAndHitSkillControl>(player, [&](CatchAndHitSkillControl& s) {
            Strike(s);
            s.PrepareAnim = "wind";
            s.DashAnim = "run";
            s.DashSpeed = 150;
            s.bulletObject = "TestSkills/catch";
            s.timeToSpawn = 0.05f;
            // A height of 200 sends the catch far over the opponent's head, which makes the missed
            // case.
            s.pointSpawnBullet = {0, c.catchY, 0};
            s.amplitude = 2, s.duration = 0.3f;
            s.DamageObject.timeCreate = 0.1f;
        });
        eng::Ref<CatchAndHitSkillControl> ref = ctl;
        ctl->StartSkill(player);
        // The rope is made after the controller has started. It is not handed the controller but
        // follows the current one on its own.
        eng::Ref<BindRope> rope = Cast<BindRope>(player, "TestSkills/rope");
        EXPECT_FALSE(player->bodyCollider()->enabled());
        EXPECT_FLOAT_EQ(rope->transform()->localScale().x, 2) << "the rope starts at scale 2";
        // Five frames are about 0.08 s, enough for the catch's 0.05 s.
        Step(5);
        ASSERT_TRUE(ctl->currentCatch) << "the catch comes after its time";
        // Kept separately, so the object itself can still be checked after the controller has let
        // go of it.
        eng::Ref<eng::Transform> thrown = ctl->currentCatch;
        float growing = rope->transform()->localScale().x;
        EXPECT_GT(growing, 2) << "thrown: the rope grows";
        auto drops = Run(npc, 12);  // within the wind-up
        // Step -1 is the wind-up. Nothing is pulled yet, so the rope's hold can be checked on its
        // own.
        EXPECT_EQ(ctl->currentStep, -1);
        if (c.caught) {
            EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt1}));
            // Being a child of the body, the catch moves along when the opponent is dragged.
            EXPECT_EQ(thrown->parent(), npc->bodyCollider()->transform()) << "it settles on the fighter";
            EXPECT_NEAR(thrown->position().x, X(npc), 1e-3);
            EXPECT_NEAR(thrown->position().y, 0, 1e-3);
            EXPECT_TRUE(ctl->GetIsStand());
            float held = rope->transform()->localScale().x;
            Step(2);
            EXPECT_FLOAT_EQ(rope->transform()->localScale().x, held)
                << "the rope holds while the catch holds";
            EXPECT_EQ(shakes.shakeLog.front(), (std::pair<float, float>{1, 0.2f})) << "the catch's own shake";
        } else {
            EXPECT_TRUE(drops.empty());
            EXPECT_FALSE(ctl->GetIsStand());
        }
        // The wind-up over: the caster pulls, the rope shrinks, the opponent slides in.
        for (int i = 0; i < 64 && ctl->currentStep == -1; ++i) Step();
        ASSERT_EQ(ctl->currentStep, 0);
        EXPECT_TRUE(ctl->GetIsBindRopeReturn());
        float npcBefore = X(npc), ropeBefore = rope->transform()->localScale().x;
        Step(3);
        EXPECT_LT(X(npc), npcBefore) << "dragged towards the caster";
        EXPECT_LT(rope->transform()->localScale().x, ropeBefore) << "pulling: the rope shrinks";
        Timeline t = Record(player, npc, 64 * 2, [&] { return !Ultimate(player).messages.empty(); });
        EXPECT_FALSE(rope) << "the rope and the catch go at contact";
        EXPECT_FALSE(thrown);
        EXPECT_TRUE(player->bodyCollider()->enabled());
        EXPECT_LE(Gap(), 14.f);
        EXPECT_EQ(t.anims.back(), "strike");
        // The contact hit lands only on a fighter the catch did not already break.
        std::vector<int> expect = {kUlt1, kUlt0};
        // The drops recorded from the pull onwards are the same in both cases. The earlier drop of
        // the catch was collected by Run and is not part of this list.
        EXPECT_EQ(Amounts(t.drops), expect);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
        // The controller is still there after its end message, so the test removes it itself
        // before the next case.
        eng::Destroy(ref->gameObject());
        Step();
    }
}

TEST_F(DashTest, ADraggedOpponentIsReleasedWhenTheCatchControllerGoes) {
    for (bool ko : {false, true}) {
        SCOPED_TRACE(ko ? "the caster KO'd" : "the caster hit");
        Fresh();
        npc->transform()->SetPosition({20, npc->transform()->position().y, 0});
        EnterUltimate(player, 9);
        auto* ctl = MakeController<CatchAndHitSkillControl>(player, [](CatchAndHitSkillControl& s) {
            Strike(s);
            s.PrepareAnim = "wind";
            s.DashAnim = "run";
            // Slow on purpose: at 60 units a second the few frames stepped below move the fighters
            // only a little, so the controller is destroyed while the drag is still going on.
            s.DashSpeed = 60;
            s.bulletObject = "TestSkills/catch";
            s.timeToSpawn = 0.05f;
        });
        ctl->StartSkill(player);
        for (int i = 0; i < 64 && ctl->currentStep != 0; ++i) Step();
        Step(2);
        ASSERT_TRUE(ctl->currentCatch);
        eng::Ref<eng::Transform> caught = ctl->currentCatch;
        // The KO has to come before the controller is destroyed, because it is the controller's
        // removal that would otherwise make the caster hittable again.
        if (ko) player->BaseCharacter::OnDead();
        // What the ultimate's exit does when the caster is hit or KO'd.
        eng::Destroy(ctl->gameObject());
        Step(2);  // the last frame's movement lands
        float at = X(npc);
        Step(10);
        EXPECT_FLOAT_EQ(X(npc), at) << "no longer dragged";
        EXPECT_FALSE(caught) << "the catch does not stay on the opponent";
        // A caster that was only hit becomes hittable again, a KO'd one does not.
        EXPECT_EQ(player->bodyCollider()->enabled(), !ko) << "a KO'd caster is never made hittable again";
    }
}

TEST_F(DashTest, TheRopeHoldsStillWithoutItsController) {
    eng::Ref<BindRope> rope = Cast<BindRope>(player, "TestSkills/rope");
    ASSERT_TRUE(rope);
    // With no current controller the rope has nothing to follow, so it neither moves nor grows.
    EXPECT_FALSE(CatchAndHitSkillControl::I);
    eng::Vector3 p = rope->transform()->position();
    Step(5);
    EXPECT_EQ(rope->transform()->position(), p);
    EXPECT_FLOAT_EQ(rope->transform()->localScale().x, 2);
    // With the five frames before, this makes 263 frames, about 4.1 s.
    Step(64 * 4 + 2);
    EXPECT_FALSE(rope) << "gone after 4 s";
}
