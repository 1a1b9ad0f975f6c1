// Marker bullets and the skills they drive: the newest marker of a class is the one read, the
// strike teleports beside the opponent once it has hit, a marker gone before it is seen starts
// nothing while the orb's dash still runs; the misses (out of view, also while held; a trap's
// time; the final ice marker); the ice markers' single hit; the trap's placement; the strike's
// three ways on; and the volley, made once, on the opponent or round it.
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "battle/data/CharacterInfo.h"
#include "skills/marker/BulletMoveTeleportIce.h"
#include "skills/marker/BulletTrapWaveTeleport.h"
#include "skills/marker/ManagetBulletSpawn.h"
#include "skills/marker/Markers.h"
#include "skills/marker/SkillFireBulletAndTeleport.h"
#include "skills/marker/SkillJump.h"

class MarkerTest : public StrikeTest {
public:  // the miss table's makers take the fixture
    // A still marker of class T (box 6 x 6) at `pos`, started with the player.
    template <class T>
    T* MakeMarker(eng::Vector3 pos, const std::function<void(T&)>& tune = {}) {
        // The tuning runs after the defaults, so a case can override the box or give the marker a
        // speed again. StartSkill comes last and sees the final values.
        T* m = MakeSkill<T>(pos, [&](T& t, eng::BoxCollider2D& b) {
            b.size = {6, 6};
            t.moveSpeed = 0;
            if (tune) tune(t);
        });
        m->StartSkill(player);
        return m;
    }
    // Ten units above the opponent's position, where a 6 x 6 marker touches its hurt box.
    eng::Vector3 OnOpponent() const { return npc->transform()->position() + eng::Vector3{0, 10, 0}; }
    // Clear of both fighters, so a still marker here hits nobody.
    eng::Vector3 FarAway() const { return {0, 80, 0}; }

    SkillFireBulletAndTeleport* MakeStrike(
        const std::function<void(SkillFireBulletAndTeleport&)>& tune = {}) {
        auto* s = MakeController<SkillFireBulletAndTeleport>(player, [&](SkillFireBulletAndTeleport& f) {
            f.animPhase01 = "wind";
            f.animPhase02 = "strike";
            f.animPhase03 = "finish";
            // The two landing offsets lie on opposite sides, so a test can tell the first teleport
            // from the second by the caster's x alone.
            f.targetPosTele01 = {-20, 0, 0};
            f.targetPosTele02 = {20, 0, 0};
            if (tune) tune(f);
        });
        s->StartSkill(player);
        return s;
    }
    // The player's own hit record, not a copy: what the strike writes to it shows up here.
    HitData* Broken() const { return player->GetHitData(HitDataIndexName::ULTIMATE_MOVE_2); }
    // Reads the kind from the current power's data, which the strike changes while it runs.
    UltimateMoveData::UltimateSKillType Kind() const {
        return player->currentPowerData()->ultimateMoveData.SkillType;
    }
};

TEST_F(MarkerTest, TheStrikeWaitsForTheNewestMarkerThenTeleportsBesideTheOpponent) {
    EnterUltimate(player, 3);
    auto* strike = MakeStrike();
    // Both markers start out of reach, so the test decides which one hits first by moving it.
    eng::Ref<BulletMoveTeleportKunai> first = MakeMarker<BulletMoveTeleportKunai>(FarAway());
    auto* newest = MakeMarker<BulletMoveTeleportKunai>(FarAway());
    EXPECT_EQ(BulletMoveTeleportKunai::I.get(), newest);
    first->transform()->SetPosition(OnOpponent());
    Step(2);
    EXPECT_EQ(npc->maxHP - npc->HP(), kUlt2) << "the older marker's broken hit";
    // isBulletHit reads the other way round from its name: it stays true while the strike waits
    // and turns false once a marker's hit has been taken.
    EXPECT_TRUE(strike->isBulletHit) << "an older marker's hit is not read";
    newest->transform()->SetPosition(OnOpponent());
    Step(2);
    EXPECT_FALSE(strike->isBulletHit);
    EXPECT_EQ(Kind(), UltimateMoveData::UltimateSKillType::Nova) << "the wind-up marks the kind";
    // 22 frames are about 0.34 s.
    Step(22);  // past the wind-up
    EXPECT_NEAR(X(player), X(npc) - 20, 1e-3);
    EXPECT_EQ(Playing(player), "strike");
}

TEST_F(MarkerTest, AMarkerGoneBeforeItIsSeenStartsNoStrikeButTheOrbsDashStillRuns) {
    EnterUltimate(player, 3);
    // Without a skeleton of its own its finish takes no time: it goes right after its hit.
    eng::Ref<BulletMoveTeleportKunai> kunai = MakeMarker<BulletMoveTeleportKunai>(OnOpponent());
    Step(3);
    EXPECT_EQ(npc->maxHP - npc->HP(), kUlt2) << "it hit";
    ASSERT_FALSE(kunai);
    // Made after the kunai has gone, so the strike never gets to see the hit in the shared handle.
    auto* strike = MakeStrike();
    // Longer than the 24 frames in which the strike above took its hit and teleported, so a late
    // start would show.
    Step(30);
    EXPECT_TRUE(strike->isBulletHit) << "no marker left to read";

    auto* jump = MakeController<SkillJump>(player, [](SkillJump& j) {
        // 0.3 s is about 19 frames: the orb is gone by frame 3, well before the dash is due, and
        // the 33 frames stepped in all go past it.
        j.timeToStartRun = 0.3f;
        j.moveSpeed = 0;
        j.animPhase01 = "run";
    });
    jump->StartSkill(player);
    eng::Ref<BulletMoveDashOrbS3> orb = MakeMarker<BulletMoveDashOrbS3>(OnOpponent());
    Step(3);
    // The hit is kept in the jump itself, which is why the orb may vanish before the dash begins.
    ASSERT_TRUE(jump->isOrbFire);
    ASSERT_FALSE(orb) << "gone after its hit";
    Step(30);
    EXPECT_TRUE(jump->isRuning) << "the orb that hit still counts once gone";
    EXPECT_EQ(Kind(), UltimateMoveData::UltimateSKillType::Nova);
}

TEST_F(MarkerTest, MissesEndTheUltimate) {
    struct Case {
        const char* what;
        std::function<BaseSkill*(MarkerTest&)> make;
        int frames;
        bool message;
    };
    const Case cases[] = {
        {"a kunai flying out of view",
         [](MarkerTest& t) {
             // 300 / 64 is about 4.7 units a frame, so 20 frames carry it some 94 units on from x
             // 140.
             return t.MakeMarker<BulletMoveTeleportKunai>({140, 80, 0}, [](auto& m) { m.moveSpeed = 300; });
         },
         20, true},
        {"a shuriken held out of view",
         [](MarkerTest& t) {
             // Held for 5 s, it cannot have moved within the two frames of this case; its place
             // alone has to end it.
             return t.MakeMarker<BulletSpawnOtherShuriken>({180, 80, 0},
                                                           [](auto& m) { m.timeToMoveBullet = 5; });
         },
         2, true},
        {"a trap past its time",
         [](MarkerTest& t) {
             return t.MakeMarker<BulletTrapWaveTeleport>({0, 0, 0}, [](auto& m) {
                 // 0.3 s is about 19 frames, inside the 30 that are stepped.
                 m.timeToDestroy = 0.3f;
                 // The value is taken off the caster's height, so -200 puts the trap 200 above it.
                 m.valueTrapPosY = -200;  // far above the opponent
             });
         },
         30, true},
        {"the final ice marker with no ice hit",
         [](MarkerTest& t) {
             return t.MakeMarker<BulletMoveTeleportIce>(t.FarAway(), [](auto& m) { m.isHitFinal = true; });
         },
         4, true},
        {"another ice marker", [](MarkerTest& t) { return t.MakeMarker<BulletMoveTeleportIce>(t.FarAway()); },
         40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The messages are counted per round, so each case enters the ultimate anew after Fresh.
        EnterUltimate(player, 4);
        MakeStrike();  // clears the ice gate, takes the caster's collider
        eng::Ref<BaseSkill> m = c.make(*this);
        Step(c.frames);
        EXPECT_FALSE(m) << "gone";
        // An ice marker that is not the final one goes silently; the other cases must send one end
        // message, not one per frame spent out of view.
        EXPECT_EQ(Ultimate(player).Count(true, false, false), c.message ? 1 : 0);
        EXPECT_EQ(npc->HP(), npc->maxHP);
        // The strike switched the collider off when it started and the end of the ultimate gives
        // it back. The silent case has no such end, so nothing is claimed there.
        if (c.message) {
            EXPECT_TRUE(player->bodyCollider()->enabled());
        }
    }
}

TEST_F(MarkerTest, IceMarkersHitOnceForAllAndTheStrikeClearsTheFlag) {
    EnterUltimate(player, 4);
    // Made before the markers: starting a strike reopens the one-hit gate, and isBulletIce makes
    // it listen to the ice flag instead of the kunai's handle.
    auto* strike = MakeStrike([](auto& s) { s.isBulletIce = true; });
    // Three markers overlap the opponent in the same frame, so without the shared gate there would
    // be three drops.
    for (int i = 0; i < 3; ++i) MakeMarker<BulletMoveTeleportIce>(OnOpponent());
    auto drops = Run(npc, 3);
    EXPECT_EQ(Amounts(drops), (std::vector<int>{kUlt2}));
    // Static, so it outlives these markers and keeps later ones from hitting until another strike
    // starts.
    EXPECT_TRUE(SkillFireBulletAndTeleport::isHitOneTime);
    EXPECT_FALSE(strike->isBulletHit) << "the strike began";
    EXPECT_FALSE(BulletMoveTeleportIce::IsIceHit) << "and took the ice hit";
}

TEST_F(MarkerTest, TheTrapOpensOnTheFarSideOfTheOpponentFromTheCaster) {
    for (float casterX : {-50.f, 50.f}) {
        SCOPED_TRACE(casterX);
        Fresh();
        // Moved before the trap is made, because the trap takes its side and height from where the
        // caster stands.
        player->transform()->SetPosition({casterX, player->transform()->position().y, 0});
        auto* trap = MakeMarker<BulletTrapWaveTeleport>({0, 0, 0}, [](auto& m) {
            m.valueTrapPosX = 4;
            m.valueTrapPosY = -10;
            // Long enough that the trap cannot time out before its place is checked.
            m.timeToDestroy = 5;
        });
        Step();
        // The offset points away from the caster. With the opponent at x 50, a caster at -50 gives
        // 54; a caster that is not left of it gives 46.
        float want = casterX < X(npc) ? X(npc) + 4 : X(npc) - 4;
        EXPECT_NEAR(trap->transform()->position().x, want, 1e-3);
        EXPECT_NEAR(trap->transform()->position().y, player->transform()->position().y + 10, 1e-3);
    }
}

TEST_F(MarkerTest, TheStrikeHandsOverEndsOrTeleportsAgain) {
    struct Case {
        const char* what;
        bool endPhase02, spawnBullet;
        bool message;
        float push;
    };
    // isEndPhase02 stops after the first strike and isSpawnBullet then chooses between handing
    // over and ending. With both off, the strike goes on to its second teleport.
    for (const Case& c : {Case{"hand over", true, true, false, 0}, Case{"end", true, false, true, 0},
                          Case{"second strike", false, false, true, 300}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        EnterUltimate(player, 6);
        // An odd starting value, so that the 0 checked after the start must have been written by
        // the strike.
        Broken()->pushVector.x = 55;
        eng::Ref<SkillFireBulletAndTeleport> strike = MakeStrike([&](auto& s) {
            s.isEndPhase02 = c.endPhase02;
            s.isSpawnBullet = c.spawnBullet;
            s.minusSec = 0.1f;
            s.explosionHitHard.prefab = kHit;
        });
        EXPECT_FLOAT_EQ(Broken()->pushVector.x, 0);
        EXPECT_FALSE(player->bodyCollider()->enabled());
        MakeMarker<BulletMoveTeleportKunai>(OnOpponent());
        // Kept from before the hits, as the opponent may be pushed later while the first landing
        // is checked against this place.
        float npcX = X(npc);
        std::vector<float> xs;
        // A hand-over sends no end message, so that case runs through all 120 frames.
        for (int i = 0; i < 120 && !Ended(); ++i) {
            Step();
            // Records a place when the caster has jumped more than 5 units from the last one kept:
            // xs[0] is where it stood and xs[1] the first teleport.
            if (xs.empty() || std::fabs(X(player) - xs.back()) > 5) xs.push_back(X(player));
        }
        EXPECT_EQ(Ended(), c.message);
        EXPECT_EQ(!strike, c.message) << "a plain end removes it; a hand-over leaves it for the state";
        // The push stays at the 0 from the start unless the second strike runs, which leaves 300
        // in the record.
        EXPECT_FLOAT_EQ(Broken()->pushVector.x, c.push);
        EXPECT_TRUE(player->bodyCollider()->enabled());
        EXPECT_EQ(Kind(), c.spawnBullet ? UltimateMoveData::UltimateSKillType::KiWave
                                        : UltimateMoveData::UltimateSKillType::Nova);
        EXPECT_NEAR(xs[1], npcX - 20, 2) << "first beside the opponent";
        if (!c.endPhase02) {
            EXPECT_GT(X(player), X(npc)) << "then on its far side";
        }
    }
}

TEST_F(MarkerTest, TheVolleyComesOnceOnTheOpponentOrRoundItFarSideFirst) {
    for (bool scythe : {true, false}) {
        SCOPED_TRACE(scythe);
        Fresh();
        EnterUltimate(player, 7);
        auto* volley = MakeController<ManagetBulletSpawn>(player, [&](ManagetBulletSpawn& v) {
            v.isScytheHit = scythe;
            v.timeToSpawn = 0.1f;
            v.timeToDestroy = 0.2f;
            v.bullet.assign(4, Projectile{});
            // A lasting object stays in the world long enough for the scan below to find it.
            for (auto& b : v.bullet) b.prefab = kLasting;
        });
        volley->StartSkill(player);
        // Two markers hit in one go, of the class that the chosen mode listens to. The shuriken is
        // set moving, but MakeMarker's speed of 0 keeps it in place.
        auto hitTwice = [&] {
            for (int i = 0; i < 2; ++i) {
                if (scythe)
                    MakeMarker<BulletMoveToSealed>(OnOpponent());
                else
                    MakeMarker<BulletSpawnOtherShuriken>(OnOpponent(), [](auto& m) { m.isMove = true; });
            }
        };
        hitTwice();
        std::vector<eng::Vector3> made;
        for (int i = 0; i < 90 && !Ended(); ++i) {
            Step();
            // An object that lasts is met again in later frames, so a position is added just once.
            // The name is matched by its beginning, and the order in which places are found is the
            // order checked below.
            for (auto& g : eng::World::Get().objects())
                if (!g->IsDestroyed() && g->name().rfind("LastingHit", 0) == 0 &&
                    std::find(made.begin(), made.end(), g->transform()->position()) == made.end())
                    made.push_back(g->transform()->position());
        }
        EXPECT_TRUE(Ended());
        if (scythe) {
            ASSERT_EQ(made.size(), 1u) << "once, though two markers hit";
        } else {
            ASSERT_EQ(made.size(), 4u) << "once, though two markers hit";
            // Round the opponent: the far side first (above, below), then the caster's (below, above).
            EXPECT_GT(made[0].x - made[2].x, 30);
            EXPECT_GT(made[1].x - made[3].x, 30);
            EXPECT_GT(made[0].y, made[1].y);
            EXPECT_GT(made[3].y, made[2].y);
        }
    }
}
