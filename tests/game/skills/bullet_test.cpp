// Straight and curving bullets: the single and series hits of the straight bullet (stopping,
// passing through, losing the hit on another collider, slowing), the curving bullet's placement
// and homing hit with its effect on the fighter, the animated curving bullet's two modes and its
// explosion, the decoy that never moves, and bullets whose owner or target goes mid-flight.
#include <gtest/gtest.h>

#include <cmath>

#include "SkillFixture.h"
#include "skills/bullet/BulletMoveBezier.h"
#include "skills/bullet/BulletMoveBezierSkill.h"
#include "skills/bullet/BulletMoveForward.h"
#include "skills/bullet/BulletMoveTower.h"
#include "skills/bullet/BulletShurikenMove.h"
#include "skills/bullet/SpawnBulletSpiralS3Move.h"
#include "skills/explosion/ExplosionBlast.h"
#include "skills/explosion/ExplosionSkill.h"
#include "skills/explosion/Firework.h"
#include "skills/moving/GhostSkill.h"
#include "skills/moving/StarDustSkill.h"

// Builds real bullets in a small game world, steps it frame by frame and reads the outcome from
// the opponent's health drops, the bullet's position and whether its handle still resolves. A
// skill is configured inside its maker's callback, then StartSkill hands it the caster, and only
// after that do frames run. Time is counted in frames of 1/64 s, so Step(64) is one second. Loops
// over cases share one world and must undo what they changed, while the last test rebuilds the
// world for each case because it destroys a fighter.
class BulletTest : public SkillTest {
public:
    // A straight bullet at the player's hands flying right.
    BulletMoveForward* Forward(const std::function<void(BulletMoveForward&)>& set) {
        // The caller's function runs after the defaults here, so a test can override the size or
        // the speed of 120.
        return MakeSkill<BulletMoveForward>({-38, 25, 0}, [&](BulletMoveForward& b, eng::BoxCollider2D& c) {
            c.size = {4, 4};
            b.moveSpeed = 120;
            set(b);
        });
    }
};

TEST_F(BulletTest, StraightBulletSingleHitStopsPassesThroughOrIsUsedUpByTheFirstCollider) {
    // drops lists the health losses expected on the opponent, in order. goneAtHit tells whether
    // the bullet removes itself during the flight.
    struct Case {
        const char* name;
        bool across, bigHit, blocker;
        std::vector<int> drops;
        bool goneAtHit;
    };
    const Case cases[] = {
        {"stops at the fighter", false, false, false, {kUlt1}, true},
        {"passes through with the big hit", true, true, false, {kUlt0}, false},
        {"a plain collider in the way uses up the hit", false, false, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays null in the cases without a blocker, and the clean-up below relies on that.
        eng::GameObject* wall = nullptr;
        if (c.blocker) {
            wall = MakeBlocker({0, 25, 0}, {2, 30});
        }
        // Held through a Ref because the bullet may destroy itself in mid-loop; the Ref then tests
        // false, where a raw pointer would dangle.
        eng::Ref<BulletMoveForward> b = Forward([&](BulletMoveForward& f) {
            f.isMoveAcross = c.across;
            f.isBigHit = c.bigHit;
        });
        b->StartSkill(player);
        std::vector<Drop> drops;
        float goneX = 0;
        // 80 frames are 1.25 s, so at speed 120 a bullet that is not stopped covers 150 units,
        // from -38 to about 112, well past the 60 checked below.
        for (int i = 0; i < 80; ++i) {
            // Read before the frame runs, so goneX keeps the last position seen while the bullet
            // still existed.
            if (b) goneX = b->transform()->position().x;
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
        }
        EXPECT_EQ(Amounts(drops), c.drops);
        if (c.goneAtHit) {
            EXPECT_FALSE(b);
            EXPECT_LT(goneX, 50) << "it stops at the fighter";
        } else {
            // Must be an ASSERT, as the next line dereferences the handle.
            ASSERT_TRUE(b);
            EXPECT_GT(b->transform()->position().x, 60) << "it flies on";
        }
        // The cases share the two fighters, so a bullet still flying, the wall and the lost health
        // all have to be cleared before the next case. The Step lets the destructions take effect.
        if (b) eng::Destroy(b->gameObject());
        if (wall) eng::Destroy(wall);
        Step();
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(BulletTest, StraightBulletSeriesSlowsOnceSpacesItsHitsAndEndsInTheBigHit) {
    BulletMoveForward* b = Forward([](BulletMoveForward& f) {
        f.isMultiHit = true;
        f.numHit = 3;
        f.timeToHit = 0.1f;
        f.isBulletSlow = true;
        f.moveSpeed = 160;
    });
    b->StartSkill(player);
    std::vector<Drop> drops;
    // Starts far above any real speed, so the first frame always replaces it.
    float slowest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        auto d = Run(npc, 1);
        drops.insert(drops.end(), d.begin(), d.end());
        // The raw pointer is read after every frame, so this test also needs the bullet to outlive
        // its whole series. The 100 frames are about 1.56 s, short of its five-second life.
        slowest = std::min(slowest, b->currentMoveBullet);
    }
    // Three normal hits as set by numHit, then one big hit that numHit does not count. An ASSERT,
    // because the lines below index into the list.
    ASSERT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt1, kUlt0}));
    EXPECT_GT(drops[0].time, 0.5f + 0.1f) << "no normal hit before 0.5 + timeToHit";
    for (int i = 1; i < 3; ++i) EXPECT_GT(drops[i].time - drops[i - 1].time, 0.1f);
    // 160 / 8 = 20. Slowing again at each further hit would give 2.5 after the second one.
    EXPECT_FLOAT_EQ(slowest, 20) << "an eighth, once";
    EXPECT_FLOAT_EQ(b->currentMoveBullet, 160) << "full speed again after the big hit";
    EXPECT_FALSE(b->isOneHit);
}

TEST_F(BulletTest, StraightBulletSeriesHurtsTheOpponentsFighterInPlayWhoeverIsTouched) {
    BaseCharacter* partner = Spawn(false, 20, {SkillLevel()});
    // The partner has to be settled before the bullet starts, so that it stands in the path as a
    // touchable body while npc remains the fighter in play.
    Settle(partner);
    BulletMoveForward* b = Forward([](BulletMoveForward& f) {
        f.isMultiHit = true;
        f.numHit = 1;
        f.moveSpeed = 40;  // slow enough to grind the partner alone
    });
    b->StartSkill(player);
    int partnerHp = partner->HP();
    // At 40 units a second, 120 frames carry the bullet at most 75 units, from -38 to 37. The
    // drops are still read from npc, although the partner is the one being touched.
    auto drops = Run(npc, 120);
    EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt0}));
    EXPECT_EQ(partner->HP(), partnerHp);
}

TEST_F(BulletTest, StraightBulletGrowsToItsLimitAndGoesFiveSecondsAfterItsStart) {
    eng::Ref<BulletMoveForward> b = Forward([](BulletMoveForward& f) {
        f.isScale = true;
        f.scaleSpeed = 2;
        f.maxScale = 2;
    });
    b->transform()->SetRotation(eng::Quaternion::Euler(0, 0, 90));  // up, away from everyone
    b->StartSkill(player);
    Step(64);
    // The tolerance is one frame's growth, 2 / 64, because the scale may pass the limit by part of
    // a step before growing stops.
    EXPECT_NEAR(b->transform()->localScale().x, 2, 2.f / 64 + 1e-4);
    EXPECT_FALSE(b->isScale);
    // This makes 64 + 254 = 318 frames, about 4.97 s, and the bullet must still exist. The three
    // frames after it reach 321, about 5.02 s, when it must be gone.
    Step(64 * 4 - 2);
    EXPECT_TRUE(b);
    Step(3);
    EXPECT_FALSE(b);
}

TEST_F(BulletTest, CurvingBulletHomesOnTheBodyAndLeavesItsEffectOnTheFighter) {
    // dame is the single health drop expected, and fx is the start of the name of the effect
    // object to look for on the fighter.
    struct Case {
        const char* name;
        bool big, stun;
        int dame;
        const char* fx;
    };
    for (const Case& c :
         {Case{"normal", false, false, kUlt1, ""}, Case{"stun", false, true, kUlt2, "wall_hit"},
          Case{"big", true, false, kUlt0, "wall_hit"}}) {
        SCOPED_TRACE(c.name);
        eng::Ref<BulletMoveBezier> b =
            MakeSkill<BulletMoveBezier>({-38, 25, 0}, [&](BulletMoveBezier& z, eng::BoxCollider2D& col) {
                col.size = {4, 4};
                z.moveSpeed = 1.2f;
                z.posX = 10;
                // Equal ends pin the random ranges, so the placement can be checked exactly: the
                // rise is 20, which takes the bullet from 25 to 45.
                z.minRandomPosY = 20, z.maxRandomPosY = 20;
                z.minBY = z.maxBY = 30;
                z.valuePosSpawn = 0;
                z.isBigHit = c.big, z.isStun = c.stun;
            });
        b->StartSkill(player);
        eng::Vector3 p = b->transform()->position();
        EXPECT_NEAR(p.x, -28, 1e-3) << "posX towards the opponent";
        EXPECT_NEAR(p.y, 45, 1e-3);
        // The bend point lies halfway between the bullet's height of 45 and the aim's 22, raised
        // by the pinned 30: 33.5 + 30 = 63.5. It is raised because 45 is above valuePosSpawn,
        // which is 0.
        EXPECT_NEAR(b->V2Pos1.y, (45 + 22) / 2.f + 30, 1e-3) << "bent up: spawned above valuePosSpawn";
        Step(10);
        // Moved after the flight has begun, so a path fixed at the start would miss. The same
        // shift is undone at the end of the case.
        npc->transform()->SetPosition(npc->transform()->position() + eng::Vector3{-15, 0, 0});
        std::vector<Drop> drops;
        // Ends early once the bullet has gone, so a hit must land within 90 frames, about 1.4 s.
        for (int i = 0; i < 90 && b; ++i) {
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
        }
        EXPECT_EQ(Amounts(drops), std::vector<int>{c.dame}) << "it follows the fighter";
        EXPECT_FALSE(b);
        if (*c.fx) {
            eng::Transform* fx = nullptr;
            for (eng::Transform* ch : npc->transform()->children())
                if (ch->gameObject()->name().rfind(c.fx, 0) == 0) fx = ch;
            EXPECT_NE(fx, nullptr) << "the effect follows the struck fighter";
        }
        npc->transform()->SetPosition(npc->transform()->position() + eng::Vector3{15, 0, 0});
        npc->SetHP(npc->maxHP);
        Step(64);
    }
}

TEST_F(BulletTest, AnimatedCurvingBulletOpensThenCurvesOrHomesAndHandsOverToItsExplosion) {
    struct Case {
        const char* name;
        bool curve;
    };
    for (const Case& c : {Case{"curve mode", true}, Case{"home then curve", false}}) {
        SCOPED_TRACE(c.name);
        eng::Ref<BulletMoveBezierSkill> b = MakeSkill<BulletMoveBezierSkill>(
            {-38, 25, 0}, [&](BulletMoveBezierSkill& z, eng::BoxCollider2D& col) {
                col.size = {4, 4};
                z.isMoveBezier = c.curve;
                // The same field runs on very different scales in the two modes: 0.9 when it
                // curves from the outset, 60 when it homes first.
                z.moveSpeed = c.curve ? 0.9f : 60;
                z.moveBezierSpeed = 0.8f;
                z.timeToAction = 0.25f;
                z.timeToMoveBezier = 0.5f;
                z.minY = z.maxY = 30;
                z.ExplosionHit.prefab = "Skills/Explosion/kai";
            });
        // Taken before the start, so the opening wait is measured from the StartSkill call.
        float t0 = eng::Time::time();
        b->StartSkill(player);
        float moveAt = -1, curveAt = -1;
        // Read after StartSkill, so that any placement done by the start itself is not mistaken
        // for the first movement.
        eng::Vector3 last = b->transform()->position();
        std::vector<Drop> drops;
        for (int i = 0; i < 64 * 4 && b; ++i) {
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
            // The frame just run may have removed the bullet, so the handle is tested again before
            // it is read.
            if (!b) break;
            eng::Vector3 p = b->transform()->position();
            if (moveAt < 0 && (p - last).magnitude() > 1e-4f) moveAt = eng::Time::time() - t0;
            // isMoveTower must already be set during the opening. If it were set only when homing
            // begins, this would record the first frame instead of the end of homing, which comes
            // near 0.25 + 0.5 = 0.75 s.
            if (!c.curve && curveAt < 0 && !b->isMoveTower) curveAt = eng::Time::time() - t0;
            last = p;
        }
        EXPECT_NEAR(moveAt, 0.25f, 2.f / 64 + 1e-4) << "it waits for its opening";
        if (!c.curve) {
            EXPECT_NEAR(curveAt - moveAt, 0.5f, 2.f / 64 + 1e-4) << "homes exactly timeToMoveBezier";
        }
        // The loop stops as soon as the bullet goes, but its explosion strikes afterwards, so
        // another half second is recorded and added to the same list.
        auto later = Run(npc, 32);
        drops.insert(drops.end(), later.begin(), later.end());
        EXPECT_EQ(Amounts(drops), std::vector<int>{kUlt0}) << "it hits nothing itself; its explosion does";
        Step(64 * 2);
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(BulletTest, DecoyPlaysItsOpeningAndNeverMovesOrHits) {
    auto* d = MakeSkill<BulletMoveAroundEnemySkill>({40, 25, 0},
                                                    [](BulletMoveAroundEnemySkill& s, eng::BoxCollider2D& c) {
                                                        // A wide box gives the decoy every chance to touch
                                                        // someone, which makes the empty drop list
                                                        // meaningful.
                                                        c.size = {30, 30};
                                                        s.timeToAction = 0.2f;
                                                    });
    d->StartSkill(player);
    auto drops = Run(npc, 64);
    // The flag does turn on after the 0.2 s opening, so the unchanged position below is not just a
    // bullet still waiting.
    EXPECT_TRUE(d->isMove);
    EXPECT_TRUE(drops.empty());
    EXPECT_NEAR(d->transform()->position().x, 40, 1e-5);
}

// Every flying object first gets its owner and flies a little; then its owner or its target goes.
// Nothing may be hit afterwards by a vanished owner, nothing crashes, and a lost target stops
// the homing without a hit.
TEST_F(BulletTest, AnOwnerOrTargetDestroyedMidFlightEndsItsHits) {
    // make is a function and not a ready object, because each run needs a new skill built in the
    // world that was just reset. It takes the test so that the straight kind can call Forward.
    struct Kind {
        const char* name;
        std::function<BaseSkill*(BulletTest&)> make;
    };
    // Nine kinds, each run once with the owner going and once with the target going, which gives
    // 18 cases.
    const Kind kinds[] = {
        {"straight", [](BulletTest& t) { return t.Forward([](BulletMoveForward& f) { f.moveSpeed = 60; }); }},
        {"curve",
         [](BulletTest&) {
             return MakeSkill<BulletMoveBezier>({-38, 25, 0}, [](BulletMoveBezier& z, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
                 z.moveSpeed = 0.4f;
             });
         }},
        {"tower",
         [](BulletTest&) {
             return MakeSkill<BulletMoveTower>({-38, 25, 0}, [](BulletMoveTower& z, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
                 z.moveSpeed = 50, z.isMultiHit = true, z.numHit = 2;
             });
         }},
        {"shuriken",
         [](BulletTest&) {
             return MakeSkill<BulletShurikenMove>({-38, 25, 0},
                                                  [](BulletShurikenMove& z, eng::BoxCollider2D& c) {
                                                      c.size = {4, 4};
                                                      z.moveSpeed = 50, z.numHit = 2;
                                                  });
         }},
        {"orb",
         [](BulletTest&) {
             return MakeSkill<SpawnBulletSpiralS3Move>({-38, 25, 0},
                                                       [](SpawnBulletSpiralS3Move& z, eng::BoxCollider2D& c) {
                                                           c.size = {4, 4};
                                                           z.moveSpeed = 50, z.numHit = 2;
                                                       });
         }},
        {"charge",
         [](BulletTest&) {
             return MakeSkill<ExplosionBlast>({-38, 25, 0}, [](ExplosionBlast& z, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
                 z.RandomYPos = z.isMoveBezier = true, z.moveBezierSpeed = 0.4f;
                 z.ExplosionHit.prefab = "Skills/Explosion/kai";
             });
         }},
        {"star",
         [](BulletTest&) {
             return MakeSkill<StarDustSkill>({-38, 25, 0}, [](StarDustSkill& z, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
                 z.moveSpeed = 50, z.HitSkill = "Skills/Explosion/kai";
             });
         }},
        {"ghost",
         [](BulletTest&) {
             return MakeSkill<GhostSkill>({-38, 25, 0}, [](GhostSkill& z, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
                 z.moveSpeed = 50;
             });
         }},
        {"rocket",
         [](BulletTest&) {
             return MakeSkill<Firework>({-38, 25, 0}, [](Firework&, eng::BoxCollider2D& c) {
                 c.size = {4, 4};
             });
         }},
    };
    for (bool ownerGoes : {true, false}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(testing::Message() << k.name << (ownerGoes ? ": owner goes" : ": target goes"));
            // A fresh pair for each case: one of them is destroyed.
            eng::World::Get().ResetForTests();
            // The lists still point at fighters of the old world. They must be emptied before
            // SetUp, which is called by hand here to make the new pair.
            playerSide.fighters.clear();
            npcSide.fighters.clear();
            SetUp();
            // Made only after SetUp, since a skill built earlier would belong to the world that
            // was thrown away.
            eng::Ref<BaseSkill> s = k.make(*this);
            s->StartSkill(player);
            // Eight frames are 0.125 s. At speeds of 50 to 60 that is 6 to 8 units of flight, so
            // the skill is under way but still far from the opponent.
            Step(8);
            BaseCharacter* gone = ownerGoes ? player : npc;
            BaseCharacter* stays = ownerGoes ? npc : player;
            // Taken after the first frames and before the destruction, so the later comparison
            // covers only what happens once the fighter has gone.
            int hp = stays->HP();
            (ownerGoes ? playerSide : npcSide).fighters.clear();  // the side has no fighter any more
            eng::Destroy(gone->gameObject());
            // Checked before any further frame, so the handle has to turn empty through Destroy
            // alone. The condition applies only when the owner is the one that went.
            EXPECT_FALSE(s->owner && ownerGoes) << "the owner reads as absent at once";
            Step(64 * 3);
            // With the owner gone this protects the opponent from an ownerless hit. With the
            // target gone it protects the caster from its own skill.
            EXPECT_EQ(stays->HP(), hp);
            // Some kinds end on their own within the three seconds, so the handle may already be
            // empty.
            if (s) eng::Destroy(s->gameObject());
            Step();
        }
    }
}
