// Hit areas: timed checks and their last hit, the growing circle's cadence, the expanding
// circle's counted hits, a beam ending an area's ultimate, and a KO'd caster staying unhittable.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "skills/area/DelayMultiHitSkill.h"
#include "skills/area/KillSelf.h"
#include "skills/area/SkillCircleExpand.h"
#include "skills/beam/KiWaveNew.h"

namespace {
// An area object over the fighter; built inactive so its fields are set before it wakes.
template <class T, class C>
T* MakeArea(BaseCharacter* over, const std::function<void(T&, C&)>& setup) {
    eng::GameObject* g = eng::GameObject::Create("Area");
    g->SetActive(false);
    g->SetLayer(eng::LayerMask::NameToLayer("SKILL"));
    eng::Vector3 p = over->transform()->position();
    // The object sits 10 above the fighter's position in the plane z = 0. A test that wants it
    // elsewhere moves it after this call and before StartSkill.
    g->transform()->SetPosition({p.x, p.y + 10, 0});
    C* c = g->AddComponent<C>();
    T* t = g->AddComponent<T>();
    setup(*t, *c);
    g->SetActive(true);
    return t;
}
}  // namespace

class AreaTest : public SkillTest {};

TEST_F(AreaTest, DelayMultiHitChecksAtItsTimesAndTurnsTheLastIntoItsBigHit) {
    struct Case {
        bool bigHitAtLast, bigHit;
        int last;
    };
    // BigHit outranks BigHitAtLast: with both set the last check deals 1000, not 100. With neither
    // set the last check is a third 10.
    for (const Case& c : {Case{true, false, kUlt0}, Case{false, true, kUlt2}, Case{true, true, kUlt2},
                          Case{false, false, kUlt1}}) {
        SCOPED_TRACE(testing::Message() << c.bigHitAtLast << c.bigHit);
        auto* area = MakeArea<DelayMultiHitSkill, eng::BoxCollider2D>(
            npc, [&](DelayMultiHitSkill& a, eng::BoxCollider2D& b) {
                b.size = {30, 30};
                a.HitCheckTime = {0.1f, 0.3f, 0.5f};
                a.BigHitAtLast = c.bigHitAtLast;
                a.BigHit = c.bigHit;
            });
        // The area is destroyed during the run, so the raw pointer must not be read afterwards.
        // The Ref turns false instead and can still be tested.
        eng::Ref<DelayMultiHitSkill> ref = area;
        float t0 = eng::Time::time();
        area->StartSkill(player);
        // A frame is 1/64 s, so 64 frames make one second and leave half a second after the last
        // check at 0.5 s for an unwanted fourth hit to show.
        auto drops = Run(npc, 64);
        ASSERT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, c.last}));
        const float at[] = {0.1f, 0.3f, 0.5f};
        // Check times need not fall on a frame, hence one frame of tolerance: 0.1 s lies between
        // frame 6 (0.09375 s) and frame 7 (0.109375 s).
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(drops[i].time - t0, at[i], 1.f / 64 + 1e-4);
        EXPECT_FALSE(ref) << "gone after its last check";
        npc->SetHP(npc->maxHP);
    }
}

TEST_F(AreaTest, DelayMultiHitFollowsTheFighterItWasAttachedTo) {
    // The single check is two seconds away, so the area neither hits nor finishes during the one
    // step this test takes.
    auto* area = MakeArea<DelayMultiHitSkill, eng::BoxCollider2D>(
        npc, [](DelayMultiHitSkill& a, eng::BoxCollider2D&) { a.HitCheckTime = {2}; });
    area->StartSkill(player);
    area->FollowHitTarget(npc->transform());
    eng::Vector3 d0 = area->transform()->position() - npc->transform()->position();
    // The fighter is moved on both axes by hand. Comparing offsets rather than positions keeps the
    // test valid if the step itself moves the fighter too.
    npc->transform()->SetPosition(npc->transform()->position() + eng::Vector3{-20, 5, 0});
    Step();
    eng::Vector3 d1 = area->transform()->position() - npc->transform()->position();
    EXPECT_NEAR(d1.x, d0.x, 1e-4);
    EXPECT_NEAR(d1.y, d0.y, 1e-4);
}

TEST_F(AreaTest, GrowingCircleGivesTwoSpacedNormalHitsThenOneHardHit) {
    EnterUltimate(player, 6);
    auto* circle = MakeArea<KillSelf, eng::CircleCollider2D>(npc, [](KillSelf& k, eng::CircleCollider2D& c) {
        c.radius = 2;
        k.targetRadius = 30;
        k.targetTime = 1;
    });
    circle->StartSkill(player);
    // 100 frames are about 1.56 s, enough for the one second of growth and the hits around it.
    auto drops = Run(npc, 100);
    ASSERT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt0}));
    EXPECT_GE(drops[1].time - drops[0].time, 0.15f);
    // The 0.15 s spacing holds between the two normal hits but not before the hard one, which
    // lands on the very next frame.
    EXPECT_NEAR(drops[2].time - drops[1].time, 1.f / 64, 1e-4);
    EXPECT_TRUE(circle->isEndSkill);
    EXPECT_GE(Ultimate(player).Count(true, false, false), 1) << "grown: it asks the ultimate to end";
}

TEST_F(AreaTest, AKiBeamCrossingAnAreaEndsTheAreaOwnersUltimate) {
    EnterUltimate(player, 8);
    EnterUltimate(npc, 9);
    // The player's circle stands between the two; the computer's beam reaches it.
    auto* circle =
        MakeArea<KillSelf, eng::CircleCollider2D>(player, [](KillSelf& k, eng::CircleCollider2D& c) {
            c.radius = 1;
            k.targetRadius = 6;
            // Growth would take 10 s while the loop below gives up after 200 frames, about 3.1 s.
            // An end message therefore has to come from the beam and not from the circle being
            // fully grown. The target radius of 6 also keeps it clear of the fighters at -50 and
            // 50.
            k.targetTime = 10;
        });
    circle->transform()->SetPosition({0, 25, 0});
    circle->StartSkill(player);
    Cast<KiWaveNew>(npc, "Skills/KiWaveNew/hiro");
    for (int i = 0; i < 200 && Ultimate(player).messages.empty(); ++i) Step();
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
}

TEST_F(AreaTest, ExpandingCircleCountsItsHitsAndRestoresTheCasterUnlessKOd) {
    for (bool ko : {false, true}) {
        SCOPED_TRACE(ko);
        EnterUltimate(player, 4);
        // Both cases use the same state object and its log keeps growing, so without this the
        // exact count of one end message would fail in the second case.
        Ultimate(player).messages.clear();
        auto* circle = MakeArea<SkillCircleExpand, eng::CircleCollider2D>(
            npc, [](SkillCircleExpand& s, eng::CircleCollider2D& c) {
                c.radius = 0.5f;
                s.speed = 20;
                s.maxRadius = 25;
                s.minusSec = 1;
                s.timeToHit = 0.1f;
                s.numHit = 3;
            });
        eng::Ref<SkillCircleExpand> ref = circle;
        circle->StartSkill(player);
        EXPECT_FALSE(player->bodyCollider()->enabled());
        // The KO comes after StartSkill, so the caster goes down while the circle is running and
        // its body collider is already off. The qualified name calls BaseCharacter's own version,
        // bypassing any override.
        if (ko) player->BaseCharacter::OnDead();
        auto drops = Run(npc, 90);
        // The three counted hits deal 10 each, then a hard 100 follows. The list is the same for a
        // KO'd caster, so the circle must finish without a living one.
        ASSERT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt1, kUlt0}));
        for (int i = 1; i < 3; ++i) EXPECT_GT(drops[i].time - drops[i - 1].time, 0.1f);
        EXPECT_FALSE(ref);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
        EXPECT_EQ(player->bodyCollider()->enabled(), !ko) << "a KO'd caster is never made hittable again";
        player->Reborn(1);
        npc->SetHP(npc->maxHP);
    }
}
