// Explosions and fireworks: the blast's one check on every fighter inside (never the caster's
// side), ki objects met by it, its drawn ring against its hit radius, the charges' three flight
// modes and their hand-over, and the rockets' common strike time, heights and burst.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SkillFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/SkillInstance.h"
#include "skills/beam/KiWaveNew.h"
#include "skills/explosion/ExplosionBlast.h"
#include "skills/explosion/ExplosionSkill.h"
#include "skills/explosion/Firework.h"
#include "skills/kiblast/KiBlast.h"

// The tests drive whole skills through the fixture: build one, set its fields, call StartSkill,
// advance the world in steps of 1/64 s and read the fighters' HP. The caster stands at x -50 and
// the opponent at x 50, with their bodies at about y 9, and the expected numbers follow from that.
// Skills can be destroyed while a test steps, so tests that outlive them watch an eng::Ref, which
// turns false when its object is gone. Tests that loop over cases clear up at the end of each
// pass, because the next one shares the same world and fighters.
class ExplosionTest : public SkillTest {
protected:
    // Explosion objects in play (charges hand over to the content's explosion templates).
    static std::vector<ExplosionSkill*> Explosions() {
        std::vector<ExplosionSkill*> out;
        // An object already marked destroyed can still be in the world's list, so it is skipped;
        // otherwise a finished explosion would be counted beside the new one.
        for (auto& g : eng::World::Get().objects())
            if (!g->IsDestroyed())
                if (auto* e = g->GetComponent<ExplosionSkill>()) out.push_back(e);
        return out;
    }
};

TEST_F(ExplosionTest, BlastHitsEveryFighterInsideOnceAtItsCheckTimeAndNeverTheCastersSide) {
    BaseCharacter* partner = Spawn(false, 70, {SkillLevel()});
    Settle(partner);
    // Radius 60 covers the caster too (x -50 to 70 from the middle at 10).
    auto* blast = MakeSkill<ExplosionSkill, eng::CircleCollider2D>(
        {10, 20, 0}, [](ExplosionSkill&, eng::CircleCollider2D& c) { c.radius = 30; });
    eng::Ref<ExplosionSkill> ref = blast;
    // The collider's radius of 30 counts double, so the blast spans x -50 to 70 and the caster's
    // unchanged HP cannot be put down to distance.
    ASSERT_FLOAT_EQ(blast->HitRadius(), 60);
    blast->StartSkill(player);
    int casterHp = player->HP(), partnerHp = partner->HP();
    // Run reports the opponent's HP losses alone, so the caster and the partner are compared with
    // the HP read just before. Six seconds is long enough to outlast the blast and show that no
    // second hit follows.
    auto drops = Run(npc, 64 * 6);
    ASSERT_EQ(Amounts(drops), std::vector<int>{kUlt0});
    EXPECT_NEAR(drops[0].time, 1, 1.f / 64 + 1e-4) << "the default check time";
    EXPECT_EQ(partner->HP(), partnerHp - kUlt0) << "every fighter inside is hit";
    EXPECT_EQ(player->HP(), casterHp);
    EXPECT_FALSE(ref) << "gone at its destroy time";
}

TEST_F(ExplosionTest, KiObjectsInsideTheBlastAreCancelledOrEndItsUltimate) {
    struct Case {
        const char* name;
        bool beam;
    };
    for (const Case& c : {Case{"blast", false}, Case{"beam", true}}) {
        SCOPED_TRACE(c.name);
        EnterUltimate(player, 5);
        // Entering the ultimate may leave messages of its own; clearing them here makes the later
        // counts cover just what the blast and the ki object cause.
        Ultimate(player).messages.clear();
        // The blast stands between the fighters, clear of both.
        auto* blast = MakeSkill<ExplosionSkill, eng::CircleCollider2D>(
            {0, 25, 0}, [](ExplosionSkill& e, eng::CircleCollider2D& col) {
                // Radius 15 gives a hit radius of 30, so the blast reaches from x -30 to 30 and
                // leaves the fighters at -50 and 50 outside.
                col.radius = 15;
                // 0.1 s is 6.4 steps, so the check falls within the 10 steps run after StartSkill.
                e.checkHitTime = 0.1f;
            });
        eng::Ref<KiBlast> shot;
        if (c.beam) {
            EnterUltimate(npc, 6);
            Cast<KiWaveNew>(npc, "Skills/KiWaveNew/hiro");
        } else {
            shot = Cast<KiBlast>(npc, "Skills/KiBlast/kai", {45, 16, 0});
            // With no speed the shot stays where it was spawned until the blast makes its check,
            // instead of flying on to the caster during the steps before it.
            shot->moveSpeed = 0;
        }
        Step(10);  // the beam reaches into the blast, not yet the caster
        blast->StartSkill(player);
        Step(10);
        if (c.beam) {
            EXPECT_EQ(Ultimate(player).Count(true, false, false), 1) << "the beam ends the blast's ultimate";
        } else {
            EXPECT_FALSE(shot) << "the ki blast is cancelled";
            EXPECT_TRUE(Ultimate(player).messages.empty());
        }
        // The blast is removed by hand, since 10 steps are far less than its life and it would
        // otherwise still stand there in the next case.
        eng::Destroy(blast->gameObject());
        Step(2);
    }
}

TEST_F(ExplosionTest, EveryExplosionTemplateDrawsItsRingAtTheRadiusItHitsWith) {
    namespace fs = std::filesystem;
    int seen = 0;
    // The templates are read from the folder, so a new one is tested without a change here. The
    // stem drops the file extension, which the resource path leaves out.
    for (auto& e : fs::directory_iterator(fs::path(eng::Resources::root()) / "Skills/Explosion")) {
        std::string path = "Skills/Explosion/" + e.path().stem().string();
        SCOPED_TRACE(path);
        eng::Transform* t = skills::Spawn(*player, path, {0, 60, 0}, {1, 0});
        ASSERT_NE(t, nullptr);
        auto* blast = t->gameObject()->GetComponent<ExplosionSkill>();
        ASSERT_NE(blast, nullptr);
        Step();
        // The collider is half the blast: its world radius doubles as the cast radius.
        auto* col = t->gameObject()->GetComponent<eng::CircleCollider2D>();
        // The absolute value is needed because a mirrored object has a negative x scale, and a
        // radius must stay positive.
        float colliderRadius = col->radius * std::fabs(t->lossyScale().x);
        EXPECT_NEAR(blast->HitRadius(), 2 * colliderRadius, 1e-3);
        eng::Transform* ring = t->Find("Blast");
        ASSERT_NE(ring, nullptr);
        auto* sk = ring->gameObject()->GetComponent<eng::SkeletonAnimation>();
        ASSERT_TRUE(sk && sk->skeletonData());
        const eng::anim::AttachmentData* a = nullptr;
        // The attachment is looked up by slot index and name in the first skin. The pointer stays
        // null if there is no such slot, and the assertion below stops the test before it is read.
        for (auto& slot : sk->skeletonData()->slots)
            if (slot.name == "ring") a = sk->skeletonData()->skins[0].Find(slot.index, "ring");
        ASSERT_NE(a, nullptr);
        // The attachment's width is the ring's diameter, so half of it, scaled to the world, is
        // the drawn radius. The 4% allowed below is 2.4 units at a hit radius of 60.
        float drawn = a->width / 2 * std::fabs(ring->lossyScale().x);
        EXPECT_NEAR(drawn, blast->HitRadius(), blast->HitRadius() * 0.04f);
        eng::Destroy(t->gameObject());
        ++seen;
    }
    // Without this count an empty folder would pass, as the loop body would not run at all.
    EXPECT_GE(seen, 3);
}

TEST_F(ExplosionTest, ChargesFlyByTheirModeAndHandOverToAnExplosionOfTheSameOwner) {
    struct Mode {
        const char* name;
        eng::Vector3 from;
        std::function<void(ExplosionBlast&)> set;
        bool falls, curves, timed;
        float bendSign;  // the curve's middle point above (+1) or below (-1) the fighters' midpoint
    };
    const auto curve = [](ExplosionBlast& b) {
        // The bend of 20 to 30 is what the check on V2Pos1 expects below: 25 with 5 either way, up
        // or down by bendSign.
        b.RandomYPos = true, b.isMoveBezier = true, b.moveBezierSpeed = 1.5f, b.minMoveBezierY = 20,
        b.maxMoveBezierY = 30;
    };
    const Mode modes[] = {
        {"falling",
         {0, 120, 0},
         [](ExplosionBlast& b) {
             // The x range is relative to the opponent: 50 - 8 to 50 + 8 gives the 42 to 58
             // checked after the start.
             b.RandomXPos = true, b.MinXPos = -8, b.MaxXPos = 8, b.moveSpeed = 200, b.timeToDestroy = 0.45f;
         },
         true,
         false,
         true,
         0},
        {"curve from above", {-38, 50, 0}, curve, false, true, false, 1},
        {"curve from below", {-38, 15, 0}, curve, false, true, false, -1},
        {"straight", {-38, 25, 0}, [](ExplosionBlast& b) { b.moveSpeed = 150; }, false, false, false, 0},
        {"straight at a random height",
         {-38, 25, 0},
         [](ExplosionBlast& b) { b.RandomYPos = true, b.MinYPos = 4, b.MaxYPos = 12, b.moveSpeed = 150; },
         false,
         false,
         false,
         0},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        auto* charge = MakeSkill<ExplosionBlast>(m.from, [&](ExplosionBlast& b, eng::BoxCollider2D& c) {
            c.size = {6, 6};
            m.set(b);
            b.ExplosionHit.prefab = "Skills/Explosion/kai";
        });
        eng::Ref<ExplosionBlast> ref = charge;
        float t0 = eng::Time::time();
        charge->StartSkill(player);
        // Read after StartSkill, because the start itself moves the charge: the falling one is
        // made at x 0 but begins near the opponent, and the random height replaces the y of 25
        // with one from 13 to 21.
        eng::Vector3 start = charge->transform()->position();
        if (m.timed) {
            EXPECT_GE(start.x, 42 - 1e-3) << "x within the opponent's range";
            EXPECT_LE(start.x, 58 + 1e-3);
        }
        if (m.curves) {
            EXPECT_NEAR(charge->V2Pos1.y - 9, m.bendSign * 25, 5.01f) << "bent off the bodies' midpoint";
        }
        if (!m.curves && !m.timed && charge->RandomYPos) {
            EXPECT_GE(start.y, 9 + 4 - 1e-3);
            EXPECT_LE(start.y, 9 + 12 + 1e-3);
        }
        // explodedAt keeps -1 if the charge is still there after 300 steps, about 4.7 s, and the
        // assertion after the loop then fails.
        float maxOff = 0, explodedAt = -1;
        int hp = npc->HP();
        for (int i = 0; i < 300 && ref; ++i) {
            eng::Vector3 before = ref->transform()->position();
            Step();
            // The charge may go during this step, so the reference is tested again before its
            // position is read.
            if (!ref) {
                explodedAt = eng::Time::time() - t0;
                break;
            }
            eng::Vector3 p = ref->transform()->position();
            if (m.falls) {
                EXPECT_NEAR(p.x, start.x, 1e-3) << "it falls straight down";
            }
            if (m.falls) {
                EXPECT_LT(p.y, before.y);
            }
            if (!m.falls && !m.curves) {
                EXPECT_NEAR(p.y, start.y, 1e-3) << "it flies level";
            }
            maxOff = std::max(maxOff, std::fabs(p.y - start.y));
        }
        ASSERT_GT(explodedAt, 0) << "it explodes";
        if (m.timed) {
            EXPECT_NEAR(explodedAt, 0.45f, 1.f / 64 + 1e-4) << "exactly its time, wherever it is";
        }
        if (m.curves) {
            EXPECT_GT(maxOff, 5) << "it bends";
        }
        auto booms = Explosions();
        // Exactly one can be expected because each mode destroys its explosion before the next
        // begins.
        ASSERT_EQ(booms.size(), 1u);
        EXPECT_EQ(booms[0]->owner.get(), player);
        EXPECT_TRUE(booms[0]->IsStarted());
        EXPECT_GT(booms[0]->transform()->right().x, 0.5f) << "it faces the charge's way";
        eng::Ref<ExplosionSkill> boom = booms[0];
        Run(npc, 32);
        // hp was read before the flight, so a loss of one kUlt0 also shows that the charge's own
        // touch took nothing. The falling mode is left out, as it explodes on its timer at
        // whatever place it has reached.
        if (!m.timed) {
            EXPECT_EQ(npc->HP(), hp - kUlt0) << "the explosion hits once";
        }
        // The explosion may have ended by itself during the half second of Run, so the reference
        // is checked first.
        if (boom) eng::Destroy(boom->gameObject());
        Step();
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(ExplosionTest, ACurvingChargeFollowsTheOpponentAndAFallingOneIgnoresHim) {
    auto* curve = MakeSkill<ExplosionBlast>({-38, 30, 0}, [](ExplosionBlast& b, eng::BoxCollider2D& c) {
        c.size = {6, 6};
        b.RandomYPos = b.isMoveBezier = true, b.moveBezierSpeed = 0.8f;
        b.ExplosionHit.prefab = "Skills/Explosion/kai";
    });
    curve->StartSkill(player);
    Step(10);
    // The opponent is moved in mid-flight, after 10 steps; a curve that had fixed its end point at
    // the start would now be 20 units off.
    npc->transform()->SetPosition(npc->transform()->position() + eng::Vector3{20, 0, 0});
    Step();
    EXPECT_NEAR(curve->V2Pos2.x, npc->bodyTrans()->position().x, 1e-3)
        << "the end point is taken every frame";

    // A falling charge passes through the fighter until its timer fires.
    auto* fall = MakeSkill<ExplosionBlast>({0, 40, 0}, [](ExplosionBlast& b, eng::BoxCollider2D& c) {
        c.size = {10, 10};
        b.RandomXPos = true, b.moveSpeed = 30, b.timeToDestroy = 0.5f;
        b.ExplosionHit.prefab = "Skills/Explosion/kai";
    });
    eng::Ref<ExplosionBlast> ref = fall;
    fall->StartSkill(player);
    // The timer of 0.5 s is 32 steps: after 16 the charge must still exist, and after 36 it must
    // be gone.
    Step(16);
    EXPECT_TRUE(ref) << "inside the fighter, still falling";
    Step(20);
    EXPECT_FALSE(ref);
}

TEST_F(ExplosionTest, RocketsOfAVolleyDiveTogetherAndALateRocketOpensANewVolley) {
    // The strike time is static and outlives a test, so a value left by an earlier one could draw
    // these rockets into an old volley.
    ResetSkillStatics();
    Step(64);  // game time 1
    auto rocket = [&](float x) {
        return MakeSkill<Firework>({x, 20, 0}, [](Firework& f, eng::BoxCollider2D& c) {
            c.size = {3, 3};
            f.minHeight = 20, f.maxHeight = 40, f.moveSpeed = 200;
        });
    };
    std::vector<eng::Ref<Firework>> volley;
    float first = eng::Time::time();
    for (int i = 0; i < 5; ++i) {
        volley.push_back(rocket(-45.f + 2 * i));
        volley.back()->StartSkill(player);
        Step(6);  // about 0.1 s apart
    }
    // The fifth rocket starts 24 steps, or 0.375 s, after the first, yet the strike time still
    // counts from the first: later rockets join it and do not push it back.
    EXPECT_NEAR(Firework::sSyncTime, first + 1.5f, 1e-4);
    // Each holds at its apex until the strike time, then dives.
    std::vector<float> diveStart(5, -1), apexY(5, 0);
    for (int f = 0; f < 64 * 3; ++f) {
        std::vector<eng::Vector3> before;
        // A rocket that is gone gets a zero vector as a placeholder, so that before[i] still
        // belongs to volley[i].
        for (auto& r : volley) before.push_back(r ? r->transform()->position() : eng::Vector3{});
        Step();
        for (int i = 0; i < 5; ++i) {
            if (!volley[i] || diveStart[i] >= 0) continue;
            eng::Vector3 p = volley[i]->transform()->position();
            // The dive is the first frame in which a rocket is lower than the frame before. Frames
            // up to 1 s after the first start are ignored, and the height before the drop is kept
            // as the apex.
            if (eng::Time::time() > first + 1.0f && p.y < before[i].y - 1e-3) {
                diveStart[i] = eng::Time::time();
                apexY[i] = before[i].y;
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(diveStart[i], first + 1.5f, 2.f / 64) << "the common strike time";
        // The closest zoom still counts as 0.45: apex = opponent y + 40 * 0.45 + [20, 40] * 0.45.
        EXPECT_GE(apexY[i], 9 + 18 + 9 - 0.5f);
        EXPECT_LE(apexY[i], 9 + 18 + 18 + 0.5f);
    }
    // By now 30 + 192 + 192 steps, about 6.5 s, have passed since the first start, which is some 5
    // s after the strike at 1.5 s.
    Step(64 * 3);
    float late = eng::Time::time();
    auto* next = rocket(-45);
    next->StartSkill(player);
    EXPECT_NEAR(Firework::sSyncTime, late + 1.5f, 1e-4) << "more than 3 s after the strike: a new volley";
}

TEST_F(ExplosionTest, ARocketBurstsOnceAtTheFighterItMeets) {
    ResetSkillStatics();
    auto* r = MakeSkill<Firework>({-40, 20, 0}, [](Firework& f, eng::BoxCollider2D& c) {
        c.size = {3, 3};
        f.minHeight = 10, f.maxHeight = 20, f.moveSpeed = 300;
    });
    eng::Ref<Firework> ref = r;
    r->StartSkill(player);
    // Four seconds cover the climb, the wait for the strike time and the dive; a single kUlt1 in
    // that span shows that the burst does not hit again.
    auto drops = Run(npc, 64 * 4);
    EXPECT_EQ(Amounts(drops), std::vector<int>{kUlt1});
    EXPECT_FALSE(ref);
    EXPECT_EQ(player->HP(), player->maxHP);
}
