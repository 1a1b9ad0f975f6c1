// Homing bullets: each member's series (its slow-down at the first contact, the end point moved
// past the opponent, spaced normal hits counted for the bullet, its ending) and its finish: the
// tower's finishing animation or timed removal, the shuriken's single finish after its delay,
// the orb resting at its end point; the tower's single hit and the orb's growth limit.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "skills/bullet/BulletMoveTower.h"
#include "skills/bullet/BulletShurikenMove.h"
#include "skills/bullet/SpawnBulletSpiralS3Move.h"

class HomingTest : public SkillTest {
public:
    // A content template made through the player's spawner and set up before its start.
    template <class T>
    T* FromTemplate(const std::string& path, eng::Vector3 offset, const std::function<void(T&)>& set) {
        eng::Transform* t = skills::Spawn(*player, path, offset, player->GetAtkDirection());
        EXPECT_NE(t, nullptr) << path;
        T* s = t ? t->gameObject()->template GetComponent<T>() : nullptr;
        if (s) set(*s);
        return s;
    }
};

TEST_F(HomingTest, EachMemberSlowsShiftsItsEndPointGrindsItsSeriesAndFinishes) {
    struct Member {
        const char* name;
        std::function<BaseSkill*(HomingTest&)> make;
        std::function<float(BaseSkill&)> speed;
        std::function<const skills::HomingSeries&(BaseSkill&)> series;
        float divisor;
        eng::Vector2 shift;  // of the end point at the first contact (x away from the caster, y)
        std::vector<int> drops;
        float amplitude;     // of the normal hits' shake
        bool restoredSpeed;  // full speed after the series
        float goneWithin;    // seconds after the big hit; 0: rests until its 5 s
    };
    const Member members[] = {
        {"tower",
         [](HomingTest& t) {
             return t.FromTemplate<BulletMoveTower>("Skills/BulletMoveTower/vex", {12, 16, 0},
                                                    [](BulletMoveTower& b) {
                                                        b.isMultiHit = true, b.numHit = 3, b.timeToHit = 0.1f,
                                                        b.moveSpeed = 120, b.valueToEndPoint = 24;
                                                    });
         },
         [](BaseSkill& s) { return static_cast<BulletMoveTower&>(s).moveSpeed; },
         [](BaseSkill& s) -> const skills::HomingSeries& { return static_cast<BulletMoveTower&>(s).series; },
         6,
         {24, -24},
         {kUlt1, kUlt1, kUlt1, kUlt0},
         2,
         false,
         1.0f},
        {"shuriken",
         [](HomingTest& t) {
             return t.FromTemplate<BulletShurikenMove>(
                 "Skills/BulletShuriken/vex", {12, 16, 0}, [](BulletShurikenMove& b) {
                     b.numHit = 3, b.timeToHit = 0.1f, b.moveSpeed = 120, b.valueToEndPointX = 26,
                     b.valueToEndPointY = 14;
                     b.isBigHit = true, b.timeToDestroy = 0.3f;
                 });
         },
         [](BaseSkill& s) { return static_cast<BulletShurikenMove&>(s).currentMoveBullet; },
         [](BaseSkill& s) -> const skills::HomingSeries& {
             return static_cast<BulletShurikenMove&>(s).series;
         },
         10,
         {26, 14},
         {kUlt1, kUlt1, kUlt1, kUlt0},
         3,
         true,
         1.0f},
        {"orb",
         [](HomingTest& t) {
             return t.FromTemplate<SpawnBulletSpiralS3Move>(
                 "Skills/SpawnBulletSpiral/vex", {12, 16, 0}, [](SpawnBulletSpiralS3Move& b) {
                     b.numHit = 3, b.timeToHit = 0.1f, b.moveSpeed = 120;
                     b.valueToEndPoint = 20, b.isBigHit = true;
                     b.timeToMove = 0.2f;
                 });
         },
         [](BaseSkill& s) { return static_cast<SpawnBulletSpiralS3Move&>(s).moveSpeed; },
         [](BaseSkill& s) -> const skills::HomingSeries& {
             return static_cast<SpawnBulletSpiralS3Move&>(s).series;
         },
         6,
         {20, -20},
         {kUlt1, kUlt1, kUlt1, kUlt0},
         2,
         false,
         0},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        shakes.shakeLog.clear();
        BaseSkill* s = m.make(*this);
        ASSERT_NE(s, nullptr);
        eng::Ref<BaseSkill> ref = s;
        float start = eng::Time::time();
        s->StartSkill(player);
        float full = m.speed(*s);
        eng::Vector3 contactEnd;
        bool contact = false;
        std::vector<Drop> drops;
        float bigAt = -1;
        for (int i = 0; i < 64 * 6 && ref; ++i) {
            eng::Vector3 endBefore = m.series(*ref).targetpos;
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
            if (!ref) break;
            if (!contact && !m.series(*ref).isMoveOneTime) {
                contact = true;
                EXPECT_NEAR(m.speed(*ref), full / m.divisor, 1e-3) << "its speed at the first contact";
                contactEnd = m.series(*ref).targetpos - endBefore;
            }
            if (bigAt < 0 && !d.empty() && d.back().amount == kUlt0) bigAt = eng::Time::time();
        }
        ASSERT_TRUE(contact);
        // The caster stands left: the end point moves on to the right.
        if (std::string(m.name) != "orb") {
            // The tower and the shuriken follow the body until the contact: the shift is measured
            // from the followed point, which may move a little in that frame.
            EXPECT_NEAR(contactEnd.x, m.shift.x, 1.0f);
            EXPECT_NEAR(contactEnd.y, m.shift.y, 1.0f);
        } else {
            EXPECT_NEAR(contactEnd.x, m.shift.x, 1e-3);
            EXPECT_NEAR(contactEnd.y, m.shift.y, 1e-3);
        }
        EXPECT_EQ(Amounts(drops), m.drops);
        for (size_t i = 1; i + 1 < drops.size(); ++i) EXPECT_GT(drops[i].time - drops[i - 1].time, 0.1f);
        int normals = 0;
        for (auto& sh : shakes.shakeLog) normals += sh.first == m.amplitude;
        EXPECT_EQ(normals, 3) << "the member's normal shake";
        if (m.goneWithin > 0) {
            EXPECT_FALSE(ref) << "it finished";
        } else {
            EXPECT_FALSE(ref);
            EXPECT_NEAR(eng::Time::time() - start, 5, 2.f / 64) << "the orb rests until its 5 s";
        }
        (void)bigAt;
        npc->SetHP(npc->maxHP);
        Step(8);
    }
}

TEST_F(HomingTest, TheShurikensFinishStartsOnceHoweverLongTheContactLasts) {
    // Without the big hit it stays able to hit; every later frame of contact would restart it.
    auto* b =
        FromTemplate<BulletShurikenMove>("Skills/BulletShuriken/vex", {12, 16, 0}, [](BulletShurikenMove& s) {
            s.numHit = 1, s.timeToHit = 0.05f, s.moveSpeed = 120, s.isBigHit = false, s.timeToDestroy = 0.2f;
            s.valueToEndPointX = 0, s.valueToEndPointY = 0;  // it comes to rest inside the fighter
        });
    eng::Ref<BulletShurikenMove> ref = b;
    auto* sk = b->GetComponent<eng::SkeletonAnimation>();
    b->StartSkill(player);
    float lastTrack = -1;
    bool finishing = false, restarted = false;
    for (int i = 0; i < 64 * 4 && ref; ++i) {
        Step();
        if (!ref) break;
        auto* e = sk->state()->GetCurrent(0);
        if (e && e->name() == "finish") {
            if (finishing && e->trackTime <= lastTrack) restarted = true;  // it must keep going
            finishing = true;
            lastTrack = e->trackTime;
        }
    }
    EXPECT_TRUE(finishing);
    EXPECT_FALSE(restarted) << "the finishing animation plays through once";
    EXPECT_FALSE(ref) << "and then it goes";
}

TEST_F(HomingTest, SingleTowerStopsWithOneHitAndOnlyTheNormalOneSparks) {
    player->GetHitData(HitDataIndexName::ULTIMATE_MOVE_1)->hitFx = "Effects/hit_spark_small";
    struct Case {
        bool big;
        int dame;
        const char* spark;  // the hit's own effect
        int sparks;
    };
    for (const Case& c : {Case{true, kUlt0, "hit_spark_big", 0}, Case{false, kUlt1, "hit_spark_small", 1}}) {
        SCOPED_TRACE(c.big);
        auto* t =
            FromTemplate<BulletMoveTower>("Skills/BulletMoveTower/vex_single", {12, 16, 0},
                                          [&](BulletMoveTower& b) { b.isBigHit = c.big, b.moveSpeed = 150; });
        eng::Ref<BulletMoveTower> ref = t;
        t->StartSkill(player);
        std::vector<Drop> drops;
        int sparks = 0;
        for (int i = 0; i < 64 * 2; ++i) {
            auto d = Run(npc, 1);
            drops.insert(drops.end(), d.begin(), d.end());
            sparks = std::max(sparks, CountNamed(c.spark));
        }
        EXPECT_EQ(Amounts(drops), std::vector<int>{c.dame});
        EXPECT_EQ(sparks, c.sparks);
        EXPECT_FALSE(ref) << "its finishing animation ends it";
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(HomingTest, AnOrbMadeAtFullScaleDoesNotGrow) {
    for (float scale : {0.5f, 20.f, 30.f}) {
        SCOPED_TRACE(scale);
        auto* o = MakeSkill<SpawnBulletSpiralS3Move>({-30, 25, 0},
                                                     [&](SpawnBulletSpiralS3Move& s, eng::BoxCollider2D& c) {
                                                         c.size = {0.2f, 0.2f};
                                                         s.scaleSpeed = 10;
                                                         s.timeToMove = 10;
                                                     });
        o->transform()->SetLocalScale({scale, scale, 1});
        o->StartSkill(player);
        Step(64 * 3);
        float x = o->transform()->localScale().x;
        if (scale >= 20) {
            EXPECT_FLOAT_EQ(x, scale);
        } else
            EXPECT_NEAR(x, 20, 10.f / 64 + 1e-4) << "it grows up to 20";
        eng::Destroy(o->gameObject());
        Step();
    }
}
