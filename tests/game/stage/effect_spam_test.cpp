// The effect spawner: offsets follow the fighter's facing, the x20 scale, dash trails live until
// the dash ends, and wall-hit splashes keep a half-second gap and face away from the hit.
#include <gtest/gtest.h>

#include "battle/effects/FighterEffectSpam.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
// Places a fighter at a known spot and checks where its effects appear, how they are scaled and
// when they go. MakeFighter builds a root with a BODY child whose x scale gives the facing, then
// sets offsets that the tests can work out by hand. Spawned effects are found through the
// component's own list, by their clone name or by the returned transform. Only the wall-hit gap
// depends on time.
class EffectSpam : public WorldTest {
protected:
    FighterEffectSpam* MakeFighter(bool mirrored) {
        GameObject* root = GameObject::Create("Fighter");
        root->transform()->SetPosition({100, 20, 0});
        GameObject* body = GameObject::Create("BODY", root->transform());
        body->transform()->SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});
        auto* s = root->AddComponent<FighterEffectSpam>();
        s->Init();
        s->wallHitFX = {"Effects/wall_hit", {4, 2, 0}};
        s->dashForwardFXPrefab = {"Effects/dash_forward", {-6, 10, 0}};
        return s;
    }
};
}  // namespace

TEST_F(EffectSpam, OffsetsFollowTheFacing) {
    struct Case { bool mirrored; float x1, x2; };
    // The fighter stands at x 100 and the offset is 10. The first method turns the offset with the
    // facing, giving 110 or 90; the second ignores it and gives 110 both times. The height is 20 +
    // 5 = 25 either way.
    for (Case c : {Case{false, 110, 110}, Case{true, 90, 110}}) {
        FighterEffectSpam* s = MakeFighter(c.mirrored);
        EXPECT_EQ(s->_tmpTrans->gameObject()->name(), "SpamEffPoint");
        EXPECT_NEAR(s->CalculatorSpawnPosition({10, 5, 0}).x, c.x1, 1e-4);
        EXPECT_NEAR(s->CalculatorSpawnPosition2({10, 5, 0}).x, c.x2, 1e-4);
        EXPECT_NEAR(s->CalculatorSpawnPosition({10, 5, 0}).y, 25, 1e-4);
    }
}

TEST_F(EffectSpam, DashTrailsStayUntilTheDashEnds) {
    for (bool mirrored : {false, true}) {
        FighterEffectSpam* s = MakeFighter(mirrored);
        s->ShowDash(true, true);
        ASSERT_EQ(s->objectSpawn.size(), 1u);
        GameObject* trail = s->objectSpawn[0].get();
        ASSERT_TRUE(trail);
        // Placed by world offset, its x turned with the facing; x20 under the body.
        EXPECT_NEAR(trail->transform()->position().x, mirrored ? 106 : 94, 1e-3);
        // Compared without its sign, because a mirrored body above the trail turns its world x
        // scale negative.
        EXPECT_NEAR(std::abs(trail->transform()->lossyScale().x), 20, 1e-4);
        // The trail must outlast ordinary frames; it goes only when ShowDash is called with false.
        Step(5);
        EXPECT_TRUE(s->objectSpawn[0]);
        s->ShowDash(false, true);
        EXPECT_TRUE(s->objectSpawn.empty());
        EXPECT_TRUE(trail->IsDestroyed());
    }
}

TEST_F(EffectSpam, WallHitsKeepAHalfSecondGapAndFaceAway) {
    FighterEffectSpam* s = MakeFighter(false);
    s->SpawnWallHitFX({50, 0, 0}, {-1, 0, 0});
    GameObject* first = GameObject::Find("wall_hit(Clone)");
    ASSERT_TRUE(first);
    // A hit direction of -1 adds the offset, 50 + 4 = 54, and leaves the picture unflipped. The
    // opposite direction below gives 50 - 4 = 46 and an x scale of -20.
    EXPECT_NEAR(first->transform()->position().x, 54, 1e-4);
    EXPECT_GT(first->transform()->localScale().x, 0);
    // Renamed so that the searches below by clone name can find only a newer splash.
    first->SetName("first");
    s->SpawnWallHitFX({50, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(GameObject::Find("wall_hit(Clone)"));  // within 0.5 s: dropped
    // 40 / 64 = 0.625 s, which is past the 0.5 s gap, so the next splash is let through.
    Step(40, 1.f / 64);                           // 0.625 s later
    s->SpawnWallHitFX({50, 0, 0}, {1, 0, 0});
    GameObject* second = GameObject::Find("wall_hit(Clone)");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->transform()->position().x, 46, 1e-4);
    EXPECT_NEAR(second->transform()->localScale().x, -20, 1e-4);
}

TEST_F(EffectSpam, MissingTemplatesAreSkipped) {
    FighterEffectSpam* s = MakeFighter(false);
    // MakeFighter sets no smoke effect, so there is nothing to spawn and the result is null.
    EXPECT_EQ(s->SpawnSmokeFX(), nullptr);
    EXPECT_EQ(s->SpawnPrefab(std::string("Effects/none_such")), nullptr);
    // Returns nothing to check: the call only has to get through without its effect being set.
    s->SpawnGroundSmashFX();
    // An existing template still spawns after the skipped ones, at the usual scale of 20.
    Transform* spark = s->SpawnPrefab(std::string("Effects/hit_spark_small"));
    ASSERT_TRUE(spark);
    EXPECT_NEAR(spark->localScale().x, 20, 1e-4);
}
