// Moving hit objects: the star's aim and its bursts (on a fighter, at the ground, its one hit used
// up by another collider, a beam ending it), the ghost's hit in every frame of contact and its
// off-screen end, the fire drop's place, fall and landing explosion, and the boomerang's four
// passes with the caster unhittable until its end.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/data/AnimationIndex.h"
#include "engine/physics/Collider2D.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "skills/beam/KiWaveNew.h"
#include "skills/explosion/ExplosionSkill.h"
#include "skills/moving/GhostSkill.h"
#include "skills/moving/SkillBulletReturnBack.h"
#include "skills/moving/SkillRainFire.h"
#include "skills/moving/StarDustSkill.h"

// Flies hit objects with a small box past or into the opponent, who stands at x 50, and follows
// them frame by frame. MakeSkill tunes an object before StartSkill aims or places it, so starting
// values are read after that call. The loops collect the opponent's drops one frame at a time and
// stop when the object's eng::Ref turns false. Rounds share one world, so explosions, health and
// messages have to be reset between them.
class MovingTest : public SkillTest {
protected:
    static std::vector<eng::Ref<ExplosionSkill>> Explosions() {
        std::vector<eng::Ref<ExplosionSkill>> out;
        // Destroyed objects can still be in the world's list until it is cleaned up, so they are
        // passed over.
        for (auto& g : eng::World::Get().objects())
            if (!g->IsDestroyed())
                if (auto* e = g->GetComponent<ExplosionSkill>()) out.emplace_back(e);
        return out;
    }
    static void ClearExplosions() {
        // Walks the collected list and not the world's own, then steps once so that the destroyed
        // objects are out before the next case.
        for (auto& e : Explosions()) eng::Destroy(e->gameObject());
        Step();
    }
};

TEST_F(MovingTest, StarFliesAtItsAimAndBurstsIntoItsFollowUpOnce) {
    struct Case {
        const char* name;
        eng::Vector3 from;
        bool level;              // DirectionOPP false
        bool blocker;            // a plain collider first in its way
        std::vector<int> drops;  // the star's own hit, then its follow-up's
        bool burst;
    };
    const Case cases[] = {
        {"at the fighter", {-38, 40, 0}, false, false, {kUlt1, kUlt0}, true},
        {"level at its height", {-38, 60, 0}, true, false, {}, false},
        {"its one hit lost to a plain collider", {-38, 30, 0}, true, true, {}, false},
        {"down to the ground beside the fighter", {30, 40, 0}, false, false, {kUlt0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* wall = nullptr;
        if (c.blocker) {
            // Stands between the start at x -38 and the fighter at x 50, at the star's own height,
            // so the star must meet it first.
            wall = MakeBlocker({0, 30, 0}, {2, 10});
        }
        eng::Ref<StarDustSkill> star =
            MakeSkill<StarDustSkill>(c.from, [&](StarDustSkill& s, eng::BoxCollider2D& col) {
                col.size = {4, 4};
                s.moveSpeed = 120;
                // When on, the star aims at the opponent; when off, it keeps the height it started
                // from.
                s.DirectionOPP = !c.level;
                s.HitSkill = "Skills/Explosion/kai";
                // From (30, 40) an aim point 40 lower leads the star to the ground before it
                // reaches the fighter at x 50.
                if (!c.level && c.from.x > 0) s.targetOffset = {0, -40, 0};  // aims below the fighter's feet
            });
        star->StartSkill(player);
        if (c.level) {
            EXPECT_NEAR(star->moveDirection.y, 0, 1e-6) << "level whatever the opponent's height";
        }
        std::vector<Drop> drops;
        eng::Vector3 last = star->transform()->position();
        for (int i = 0; i < 64 * 2 && star; ++i) {
            // Taken before the step, since the star may be gone after it.
            last = star->transform()->position();
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
        }
        if (c.level && !c.blocker) {
            EXPECT_TRUE(star) << "above the fighter it flies on";
            EXPECT_NEAR(last.y, c.from.y, 1e-3);
        }
        if (c.blocker) {
            EXPECT_TRUE(star) << "it passed through the fighter without bursting";
            // Beyond the fighter at x 50: at 120 units a second, two seconds are enough to go from
            // -38 to about 202.
            EXPECT_GT(last.x, 60);
        }
        auto booms = Explosions();
        // The star's end and its follow-up belong together: in these cases it either bursts once
        // and is gone, or lives on without an explosion.
        ASSERT_EQ(booms.size(), c.burst ? 1u : 0u) << "one follow-up";
        if (c.burst) {
            EXPECT_FALSE(star);
            EXPECT_EQ(booms[0]->owner.get(), player);
            EXPECT_NEAR(booms[0]->transform()->localScale().x, 20, 1e-4) << "made directly, x20";
        }
        // The loop above stops as soon as the star is gone, yet its follow-up may hit some frames
        // later, so those drops are gathered here.
        auto later = Run(npc, 32);
        drops.insert(drops.end(), later.begin(), later.end());
        EXPECT_EQ(Amounts(drops), c.drops);
        // A star that flew on is still in the world and could hit during the next case.
        if (star) eng::Destroy(star->gameObject());
        if (wall) eng::Destroy(wall);
        ClearExplosions();
        // Full health again, so that the damage of several cases cannot add up to a KO.
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(MovingTest, StarMeetingABeamEndsTheUltimateAndGoesWithoutABurst) {
    EnterUltimate(player, 3);
    // Both fighters are in their ultimate, as the opponent's beam is what the star has to run
    // into.
    EnterUltimate(npc, 4);
    Cast<KiWaveNew>(npc, "Skills/KiWaveNew/hiro");
    eng::Ref<StarDustSkill> star =
        MakeSkill<StarDustSkill>({-30, 25, 0}, [](StarDustSkill& s, eng::BoxCollider2D& c) {
            c.size = {4, 4};
            s.moveSpeed = 60;
            s.HitSkill = "Skills/Explosion/kai";
        });
    star->StartSkill(player);
    for (int i = 0; i < 64 && star; ++i) Step();
    EXPECT_FALSE(star);
    // Counted on the star's own caster: it is the player's ultimate that ends.
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
    EXPECT_TRUE(Explosions().empty());
}

TEST_F(MovingTest, GhostHitsInEveryFrameOfContactAndEndsTheUltimateOffScreen) {
    EnterUltimate(player, 2);
    eng::Ref<GhostSkill> ghost =
        MakeSkill<GhostSkill>({-38, 25, 0}, [](GhostSkill& g, eng::BoxCollider2D& c) {
            c.size = {4, 4};
            // That is 3.6 units a frame, and the two widths together make 18, so 18 / 3.6 = 5
            // frames.
            g.moveSpeed = 64 * 3.6f;  // the 14-wide hurt box and its 4-wide box meet for five frames
        });
    ghost->StartSkill(player);
    std::vector<Drop> drops;
    for (int i = 0; i < 64 * 2 && ghost; ++i) {
        auto d = Run(npc, 1);
        drops.insert(drops.end(), d.begin(), d.end());
    }
    // The ghost has no one-hit limit like the star's; the number of hits follows from its speed
    // and the two widths.
    EXPECT_EQ(Amounts(drops), std::vector<int>(5, kUlt0)) << "one hard hit per frame of contact";
    EXPECT_FALSE(ghost) << "gone once off screen";
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1) << "and the ultimate ends, once";
}

TEST_F(MovingTest, FireDropFallsNearTheOpponentAndLandsInItsExplosion) {
    struct Case {
        eng::Vector2 range;
        float minX, maxX;
    };
    // The opponent faces left: its local +x is world -x.
    for (const Case& c : {Case{{0, 0}, 50, 50}, Case{{-10, 10}, 40, 60}}) {
        SCOPED_TRACE(c.range.y);
        eng::Ref<SkillRainFire> drop =
            MakeSkill<SkillRainFire>({0, 100, 0}, [&](SkillRainFire& r, eng::BoxCollider2D&) {
                r.moveSpeed = 150;
                r.V2MinMaxSpawnPos = c.range;
                r.ExplosionHit.prefab = "Skills/Explosion/kai";
                r.ExplosionHit.offset = {0, 2, 0};
            });
        drop->StartSkill(player);
        // Read after StartSkill, which moves the drop from x 0 to its place near the opponent.
        float x = drop->transform()->position().x;
        EXPECT_GE(x, c.minX - 1e-3);
        EXPECT_LE(x, c.maxX + 1e-3);
        // isMove turns off at the landing. Stopping there catches the drop while it still exists,
        // so its explosion can be compared with its own position.
        for (int i = 0; i < 64 * 2 && drop && drop->isMove; ++i) Step();
        ASSERT_TRUE(drop);
        EXPECT_LT(drop->transform()->position().y, 5) << "it lands below the ground height";
        EXPECT_NEAR(drop->transform()->position().x, x, 1e-3) << "straight down";
        auto booms = Explosions();
        ASSERT_EQ(booms.size(), 1u);
        // The explosion's offset of 2 is added to the height where the drop really stopped, not to
        // the ground height.
        EXPECT_NEAR(booms[0]->transform()->position().y, drop->transform()->position().y + 2, 1e-3);
        EXPECT_TRUE(booms[0]->IsStarted());
        Step(2);
        EXPECT_FALSE(drop) << "without a finishing animation it goes at once";
        ClearExplosions();
    }
}

TEST_F(MovingTest, BoomerangGivesItsPassesTheirHitsAndRestoresTheCasterAtTheEnd) {
    for (bool ko : {false, true}) {
        SCOPED_TRACE(ko);
        EnterUltimate(player, 7);
        // The end is counted as exactly one message, so those of the round before must be gone.
        Ultimate(player).messages.clear();
        eng::Ref<SkillBulletReturnBack> b = MakeSkill<SkillBulletReturnBack>(
            {-38, 25, 0}, [](SkillBulletReturnBack& r, eng::BoxCollider2D& c) {
                c.size = {4, 4};
                r.numHit = 2;
                r.moveSpeed = 200;
                r.distanceX = 80;  // the return passes turn on the caster's side of the opponent
                r.timeToHit = 0.05f;
            });
        b->StartSkill(player);
        // Taken away at the start already, before any contact.
        EXPECT_FALSE(player->bodyCollider()->enabled()) << "the caster is unhittable";
        EXPECT_NEAR(b->targetPos.x, 100, 1e-3) << "50 past the opponent's body";
        // The qualified name calls the base version directly and bypasses any override, so the
        // caster counts as dead while the boomerang flies on.
        if (ko) player->BaseCharacter::OnDead();
        std::vector<Drop> drops;
        float slowest = 1e9f;
        int turns = 0;
        float lastScale = b->transform()->localScale().x;
        for (int i = 0; i < 64 * 8 && b; ++i) {
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
            // The boomerang may have ended within this Run, and its fields must not be read after
            // that.
            if (!b) break;
            slowest = std::min(slowest, b->currentMoveBullet);
            float s = b->transform()->localScale().x;
            // It flips its x scale when it turns, so three changes separate four passes.
            turns += s != lastScale;
            lastScale = s;
        }
        EXPECT_FALSE(b) << "it ends";
        EXPECT_EQ(turns, 3) << "four passes";
        // Two normal hits on each of the first three passes; the last adds the big hit.
        std::vector<int> expect(8, kUlt1);
        // numHit 2 over four passes makes 8 normal hits; with the big one the list has nine
        // entries, in this order.
        expect.push_back(kUlt0);
        EXPECT_EQ(Amounts(drops), expect);
        EXPECT_FLOAT_EQ(slowest, 20) << "a tenth at a pass's first contact";
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
        // The end gives the collider back to a living caster. Doing so for a dead one would make
        // it hittable again.
        EXPECT_EQ(player->bodyCollider()->enabled(), !ko) << "a KO'd caster stays unhittable";
        // Brings the caster back after the KO round and refills the opponent, so neither carries
        // over into what follows.
        player->Reborn(1);
        npc->SetHP(npc->maxHP);
    }
}
