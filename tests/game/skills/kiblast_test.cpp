// Ki blasts: cancelling each other, hitting once, the look-ahead of fast shots, the hit choice
// and shakes of the ultimate shot, and the ground shot handing over to its hit area.
#include "skills/kiblast/KiBlast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SkillFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "skills/area/DelayMultiHitSkill.h"
#include "skills/kiblast/UltimateKiBlast.h"
#include "skills/kiblast/UltimateKiBlastOnGround.h"

// Fires ki shots through the fixture's Cast and steps the world until they are gone. Shots are
// held in an eng::Ref, which turns false once its object is destroyed, so the same handle ends a
// loop and proves the end. Damage is read from the drops that Run returns for the opponent, shakes
// from the fixture's log. The loops have a frame limit, so a shot that stays alive fails a check
// instead of hanging the test.
class KiBlastTest : public SkillTest {};

TEST_F(KiBlastTest, TwoShotsMeetingBothVanishWithoutAHitOrSpark) {
    eng::Ref<KiBlast> a = Cast<KiBlast>(player, "Skills/KiBlast/kai");
    eng::Ref<KiBlast> b = Cast<KiBlast>(npc, "Skills/KiBlast/kai");
    ASSERT_TRUE(a && b);
    int hp0 = player->HP(), hp1 = npc->HP();
    for (int i = 0; i < 64 && (a || b); ++i) {
        Step();
        EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(b)) << "both go in the same frame";
    }
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(player->HP(), hp0);
    EXPECT_EQ(npc->HP(), hp1);
    EXPECT_EQ(CountNamed("hit_spark"), 0);
}

TEST_F(KiBlastTest, AShotHitsTheFighterOnceWithTheNormalMoveHit) {
    // A slow shot and a shot far too fast to stop between two frames both hit once.
    for (float speed : {240.f, 20000.f}) {
        SCOPED_TRACE(speed);
        eng::Ref<KiBlast> shot = Cast<KiBlast>(player, "Skills/KiBlast/kai");
        ASSERT_TRUE(shot);
        // Set before the first frame runs. At 64 frames a second, 240 moves 3.75 units a frame and
        // 20000 moves 312.5, far more than the width of a hurt box.
        shot->moveSpeed = speed;
        std::vector<Drop> drops;
        // One frame per Run, so the loop stops in the frame the shot goes and the spark can be
        // counted before it expires.
        for (int i = 0; i < 64 && shot; ++i) {
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
        }
        EXPECT_FALSE(shot);
        EXPECT_EQ(CountNamed("hit_spark_small"), 1) << "the spark of the hit";
        auto later = Run(npc, 64);  // sparks expire; nothing more lands
        drops.insert(drops.end(), later.begin(), later.end());
        EXPECT_EQ(Amounts(drops), std::vector<int>{kNormalMove});
    }
}

TEST_F(KiBlastTest, UltimateShotPicksItsHitAndShakeOnTheTemplate) {
    struct Case {
        bool useHitHard;
        int dame;
        std::pair<float, float> shake;
    };
    for (const Case& c : {Case{false, kUlt1, {1.0f, 0.25f}}, Case{true, kUlt0, {2.0f, 0.4f}}}) {
        SCOPED_TRACE(c.useHitHard);
        // The log is shared by both rounds; without this the second would find two entries.
        shakes.shakeLog.clear();
        eng::Ref<UltimateKiBlast> shot = Cast<UltimateKiBlast>(player, "Skills/UltimateKiBlast/kai");
        ASSERT_TRUE(shot);
        shot->useHitHard = c.useHitHard;
        auto drops = Run(npc, 64);
        EXPECT_EQ(Amounts(drops), std::vector<int>{c.dame});
        ASSERT_EQ(shakes.shakeLog.size(), 1u);
        EXPECT_EQ(shakes.shakeLog[0], c.shake);
        EXPECT_FALSE(shot);
    }
    // Both shake fields at 0: no shake at all.
    shakes.shakeLog.clear();
    eng::Ref<UltimateKiBlast> quiet = Cast<UltimateKiBlast>(player, "Skills/UltimateKiBlast/kai");
    // Zeroes the normal-hit pair alone, so this round relies on the template leaving useHitHard
    // off.
    quiet->amplitudeNormalHit = quiet->durationNormalHit = 0;
    Run(npc, 64);
    EXPECT_TRUE(shakes.shakeLog.empty());
}

TEST_F(KiBlastTest, UltimateShotAsABlastCancelsAKiBlastAndOtherwiseFliesThroughIt) {
    eng::Ref<UltimateKiBlast> big = Cast<UltimateKiBlast>(player, "Skills/UltimateKiBlast/kai");
    eng::Ref<KiBlast> small = Cast<KiBlast>(npc, "Skills/KiBlast/kai");
    for (int i = 0; i < 64 && (big || small); ++i) Step();
    EXPECT_FALSE(big);
    EXPECT_FALSE(small);
    // Full health on both sides shows that the shots ended on each other and not on a fighter.
    EXPECT_EQ(npc->HP(), npc->maxHP);
    EXPECT_EQ(player->HP(), player->maxHP);
}

TEST_F(KiBlastTest, GroundShotLandsNearTheOpponentAndStartsItsAreaOnTheGround) {
    // A fixed seed makes the four landing points the same in each run.
    eng::Random::InitState(7);
    for (int n = 0; n < 4; ++n) {
        auto* shot = Cast<UltimateKiBlastOnGround>(player, "Skills/KiBlastOnGround/tavo", {10, 70, 0});
        ASSERT_NE(shot, nullptr);
        eng::Ref<UltimateKiBlastOnGround> ref = shot;
        // Read before stepping, because the shot is destroyed when it hands over and must not be
        // touched afterwards.
        float range = shot->randomRange;
        DelayMultiHitSkill* area = nullptr;
        for (int i = 0; i < 120 && !area; ++i) {
            Step();
            area = eng::FindObjectOfType<DelayMultiHitSkill>();
        }
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(ref);
        eng::Vector3 p = area->transform()->position();
        // Compared exactly, while x below is given some slack.
        EXPECT_EQ(p.y, 0.f);
        // Within the spread plus the overshoot of the last step.
        EXPECT_LE(std::fabs(p.x - npc->transform()->position().x), range + 5);
        EXPECT_TRUE(area->IsStarted());
        EXPECT_EQ(area->owner.get(), player);
        // The old area has to go before the next round, or FindObjectOfType could return it in
        // place of the new one.
        eng::Destroy(area->gameObject());
        Step();
    }
}
