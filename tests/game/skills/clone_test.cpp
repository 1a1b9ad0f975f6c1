// Clones and the illusion: a clone's one strike in its last moments (or none), its own length and
// removal; the illusion's broken window (landed, already broken, missed) and its four clones on
// alternating sides of the opponent at floor height, mirrored when the caster stands right of it.
#include <gtest/gtest.h>

#include <set>

#include "StrikeFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/clone/SkillCloneShadow.h"
#include "skills/clone/SkillIllusion.h"
#include "skills/phase/PhaseSteps.h"

// Watches clones from outside: while the world runs, a callback given to Record notes when a clone
// opens its strike window, where it first appears and when it goes, and the health drops show
// which hits landed. The first test drives a single clone by hand, and the other two let the
// illusion create them. Clones finds the living ones by scanning the world's objects, so it has to
// be called again after each frame. Expected times are built from the animation lengths kStrike,
// kFinish and the like, with a few frames of tolerance.
class CloneTest : public StrikeTest {
protected:
    static std::vector<SkillCloneShadow*> Clones() {
        std::vector<SkillCloneShadow*> out;
        // Destroyed objects can still be listed until the world clears them, so they are skipped;
        // otherwise a clone on its way out would be counted beside its successor.
        for (auto& g : eng::World::Get().objects())
            if (auto* k = g->GetComponent<SkillCloneShadow>(); k && !g->IsDestroyed()) out.push_back(k);
        return out;
    }
};

TEST_F(CloneTest, ACloneStrikesOnceNearItsEndThroughItsFinishingObjectAndThenGoes) {
    // A negative window means that the clone never opens one, and a negative minusSec leaves the
    // template's value alone.
    struct Case {
        const char* name;
        const char* tpl;
        float minusSec;  // -1: the template's
        std::vector<int> drops;
        float window, life;  // when its strike window opens and when it goes, after its start
    };
    // The window opens minusSec before the end of the animation, but never before the start. With
    // 0.6, longer than kStrike, it opens at 0 and the clone stays the full 0.6 s.
    const Case cases[] = {
        {"striking", "TestSkills/clone", -1, {kUlt0}, kStrike - 0.15f, kStrike},
        {"a window longer than its animation", "TestSkills/clone", 0.6f, {kUlt0}, 0, 0.6f},
        {"not striking", "TestSkills/clone_idle", -1, {}, -1, kFinish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        eng::Transform* t = skills::MakeDirect(c.tpl);
        ASSERT_TRUE(t);
        t->SetPosition({X(npc) - 20, 0, 0});
        t->SetLocalScale({20, 20, 20});
        auto* clone = t->gameObject()->GetComponent<SkillCloneShadow>();
        if (c.minusSec >= 0) clone->minusSec = c.minusSec;
        // The handle empties when the clone removes itself, which is how goneAt is found. The raw
        // pointer is used only up to the start of the recording.
        eng::Ref<SkillCloneShadow> ref = clone;
        float start = eng::Time::time(), openAt = -1, goneAt = -1;
        clone->StartSkill(player);
        // The length follows the template alone, so the case with minusSec at 0.6 still reports
        // kStrike here although that clone lives longer.
        EXPECT_NEAR(clone->TimeToEnd(), c.tpl == std::string("TestSkills/clone") ? kStrike : kFinish, 1e-4)
            << "its own animation's length, read at its start";
        Timeline t2 = Record(player, npc, 64, [&] {
            if (openAt < 0 && ref && ref->isOneHit) openAt = eng::Time::time() - start;
            if (goneAt < 0 && !ref) goneAt = eng::Time::time() - start;
            // Never stops the recording early, so all 64 frames run and both the last drop and the
            // removal are seen.
            return false;
        });
        EXPECT_EQ(Amounts(t2.drops), c.drops) << "the clone itself deals nothing";
        if (c.window >= 0) {
            EXPECT_NEAR(openAt, c.window, 2.f / 64);
        } else {
            EXPECT_LT(openAt, 0);
        }
        EXPECT_NEAR(goneAt, c.life, 2.f / 64);
        EXPECT_TRUE(Ultimate(player).messages.empty()) << "a clone sends no message";
    }
}

TEST_F(CloneTest, IllusionLandsItsBrokenHitThenBringsFourClonesAroundTheOpponent) {
    // When lands is false, side and scaleX are not used, because no clone is expected.
    struct Case {
        const char* name;
        float casterX, npcX;
        HitType ult2;  // the level's broken slot before
        bool lands;
        float side;  // +1: the first clone right of the opponent
        float scaleX;
    };
    const Case cases[] = {
        {"from the left", -50, 10, HitType::Normal, true, 1, 20},
        {"from the left, the slot already broken", -50, 10, HitType::Broken, true, 1, 20},
        {"from the right", 70, 30, HitType::Broken, true, -1, -20},
        {"out of reach", -50, 60, HitType::Normal, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        player->transform()->SetPosition({c.casterX, player->transform()->position().y, 0});
        npc->transform()->SetPosition({c.npcX, npc->transform()->position().y, 0});
        // Has to follow the new positions, since in one case the caster stands on the other side
        // of the opponent.
        Face();
        // This is the caster's own definition, not a copy: the test sets its type here and later
        // reads from the same object what the illusion wrote.
        HitData* broken = player->GetHitData(HitDataIndexName::ULTIMATE_MOVE_2);
        broken->hitType = c.ult2;
        EnterUltimate(player, 21);
        auto* illusion = Cast<SkillIllusion>(player, "TestSkills/illusion");
        ASSERT_TRUE(illusion);
        EXPECT_TRUE(player->bodyCollider()->enabled()) << "the illusion leaves the caster hittable";
        float start = eng::Time::time(), endAt = -1;
        std::vector<eng::Vector3> placed;  // each clone where it first appeared
        std::vector<float> scales;
        // Clones are remembered by instance id, so each is recorded once, in the frame where it
        // first shows up, and four separate clones give four entries.
        std::set<uint64_t> seen;
        Timeline t = Record(player, npc, 64 * 3, [&] {
            for (SkillCloneShadow* k : Clones())
                if (seen.insert(k->GetInstanceID()).second) {
                    placed.push_back(k->transform()->position());
                    scales.push_back(k->transform()->localScale().x);
                }
            if (Ended()) endAt = eng::Time::time() - start;
            return Ended();
        });
        // Exactly one plain end is expected, even when the illusion misses.
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
        EXPECT_EQ(broken->hitType, c.lands ? HitType::Broken : HitType::Normal);
        bool shook =
            !shakes.shakeLog.empty() && shakes.shakeLog.front() == std::pair<float, float>{0.2f, 0.3f};
        // The pair is strength and duration. A slot that was Broken beforehand still lands its hit
        // but gives no shake.
        EXPECT_EQ(shook, c.lands && c.ult2 == HitType::Normal) << "shaken only when the slot changed";
        if (!c.lands) {
            EXPECT_TRUE(placed.empty());
            EXPECT_NEAR(endAt, kStrike + 0.05f, 2.f / 64) << "ends right after its window";
            continue;
        }
        // The broken hit, then each clone's strike.
        EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt2, kUlt0, kUlt0, kUlt0, kUlt0}));
        ASSERT_EQ(placed.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            // The sides alternate from the first clone's. With the opponent at 10 and side 1 the
            // clones stand at 35, -15, 35 and -15; with the opponent at 30 and side -1, at 5, 55,
            // 5 and 55.
            float s = k % 2 == 0 ? c.side : -c.side;
            EXPECT_NEAR(placed[k].x, c.npcX + s * 25, 1e-3) << k;
            EXPECT_NEAR(placed[k].y, 0, 1e-4) << "on the floor";
            EXPECT_FLOAT_EQ(scales[k], c.scaleX);
        }
        // The clones come one after another, so their four lengths add up. The wider tolerance
        // allows a frame for each of the five stages.
        EXPECT_NEAR(endAt, kStrike + 0.05f + 4 * kStrike, 5.f / 64) << "each clone after the last one's end";
    }
}

TEST_F(CloneTest, AtTheOpponentsXTheFirstCloneGoesLeftAndAllAreMirrored) {
    npc->transform()->SetPosition({10, npc->transform()->position().y, 0});
    // With equal x there is no left or right. The expected values are those of a caster on the
    // right: first clone at -15 and a scale of -20.
    player->transform()->SetPosition({10, player->transform()->position().y, 0});
    auto* illusion = Cast<SkillIllusion>(player, "TestSkills/illusion");
    illusion->GetComponent<eng::BoxCollider2D>()->offset = {0, 0};  // its box round the two
    // Stops in the frame where the first clone appears, so exactly one can be checked, and gives
    // up after one second.
    for (int i = 0; i < 64 && Clones().empty(); ++i) Step();
    auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_NEAR(clones[0]->transform()->position().x, 10 - 25, 1e-3);
    EXPECT_FLOAT_EQ(clones[0]->transform()->localScale().x, -20);
}
