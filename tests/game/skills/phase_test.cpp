// Phase-animation skills: the place beside the opponent from either side; the teleport strike's
// phases, landing point, one broken hit and hand-over (or a whiff that still ends normally); the
// broken window of the three-phase strike (landed, missed, closed by something else first) with
// its optional third phase; the dash to contact or to the screen edge, also both in one frame;
// the pull with its late box; and the strike with two clones, mirrored from the right, while it
// rewrites the level's ultimate kind.
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/clone/SkillCloneShadow.h"
#include "skills/phase/PhaseSteps.h"
#include "skills/phase/SkillDashAndHit.h"
#include "skills/phase/SkillPull.h"
#include "skills/phase/SkillTeleportAndFireBullet.h"
#include "skills/phase/SkillTeleportAndHit.h"
#include "skills/phase/SkillTeleportAndHitS3.h"

using SkillType = UltimateMoveData::UltimateSKillType;

// Plays skills made of several animations and checks them on a timeline. Record steps the world,
// gathers the caster's animations and the opponent's drops, and calls the given function as it
// goes; the function notes the moments of interest and stops the recording by returning true.
// Times are measured from right after StartSkill and compared with the lengths of the test
// animations, usually within a frame or two of 1/64 s. Rounds begin with Fresh, then place the
// fighters, then enter the ultimate, and the skill is made at the caster's hands after that.
class PhaseTest : public StrikeTest {
protected:
    // Puts the caster at `casterX` and the opponent at `npcX`, both on the floor.
    void Place(float casterX, float npcX) {
        player->transform()->SetPosition({casterX, player->transform()->position().y, 0});
        npc->transform()->SetPosition({npcX, npc->transform()->position().y, 0});
        // The physics side is moved together with the transform, so that the two agree on where
        // the fighters stand.
        player->physicHandler->Teleport({casterX, player->transform()->position().y});
        npc->physicHandler->Teleport({npcX, npc->transform()->position().y});
    }
    // The fighter works out the point itself from an offset of 12 across and 16 up; the skills and
    // their boxes start from there.
    eng::Vector3 Hands(BaseCharacter* f) { return f->CalculatorSpawnPosition({12, 16, 0}); }
};

TEST_F(PhaseTest, BesideTheOpponentMirrorsOnlyXByTheSideTheCasterComesFrom) {
    struct Case {
        float casterX, npcX;
        eng::Vector3 offset, expect;  // relative to the opponent
    };
    const Case cases[] = {
        {-50, 50, {20, 10, 0}, {20, 10, 0}},  // from the left: beyond it
        {80, 50, {20, 10, 0}, {-20, 10, 0}},  // from the right: x mirrored, the height kept
        {50, 50, {20, 10, 0}, {0, 0, 0}},     // the same x: on the opponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.casterX);
        // Both stand at the same height of 9, so any difference in y comes from the offset alone.
        player->transform()->SetPosition({c.casterX, 9, 0});
        npc->transform()->SetPosition({c.npcX, 9, 0});
        // x is multiplied by the side, y is not. A caster at 80 with the opponent at 50 gets 50 -
        // 20 = 30; with equal x the side is 0 and the offset drops out.
        eng::Vector3 p = skills::BesideOpponent(*player, c.offset);
        EXPECT_NEAR(p.x - c.npcX, c.expect.x, 1e-4);
        EXPECT_NEAR(p.y - 9, c.expect.y, 1e-4);
    }
}

TEST_F(PhaseTest, TeleportAndHitWindsUpLandsBesideTheOpponentAndStrikesOnce) {
    struct Case {
        const char* name;
        float casterX, npcX, tele;
        float landX;  // relative to the opponent
        std::vector<int> drops;
    };
    const Case cases[] = {
        {"from the left, behind it", -50, 50, 20, 20, {kUlt2, kUlt0}},
        {"from the right, behind it", 80, 50, 20, -20, {kUlt2, kUlt0}},
        {"landing out of reach", -50, 50, 34, 34, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Place(c.casterX, c.npcX);
        // After Place, because the second case puts the caster on the other side of the opponent.
        Face();
        EnterUltimate(player, 11);
        auto* s =
            MakeSkill<SkillTeleportAndHit>(Hands(player), [&](SkillTeleportAndHit& k, eng::BoxCollider2D& b) {
                b.size = {30, 40};
                k.animPhase01 = "phase_a";
                k.animPhase02 = "phase_b";
                k.targetPosTele = {c.tele, 0, 0};
                k.explosionHitHard.prefab = kHit;
            });
        s->StartSkill(player);
        // Kept from before the teleport, which may change x but not the height.
        float y = player->transform()->position().y;
        EXPECT_FALSE(player->bodyCollider()->enabled());
        // -1 stands for not seen yet, so just the first frame of phase_b is noted.
        float landedAt = -1, start = eng::Time::time();
        Timeline t = Record(player, npc, 64 * 2, [&] {
            // The second animation starts with the landing, so its first frame dates the teleport.
            if (landedAt < 0 && Playing(player) == "phase_b") landedAt = eng::Time::time() - start;
            return Ended();
        });
        EXPECT_EQ(t.anims, (std::vector<std::string>{"phase_a", "phase_b"}));
        EXPECT_NEAR(landedAt, kPhaseA, 2.f / 64);
        // Measured from the opponent's starting place: a tele of 20 lands at x 70 when coming from
        // the left and at 30 when coming from the right.
        EXPECT_NEAR(X(player) - c.npcX, c.landX, 0.3f);
        EXPECT_NEAR(player->transform()->position().y, y, 1e-3) << "at its own height";
        EXPECT_EQ(Amounts(t.drops), c.drops) << "one broken hit and the finishing object";
        // The third case deals no damage at all and still has to send its end message, or the
        // ultimate would hang.
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1) << "ends the same with or without a hit";
        EXPECT_TRUE(player->bodyCollider()->enabled());
    }
}

TEST_F(PhaseTest, ThreePhaseStrikeNeedsItsBrokenWindowToLand) {
    struct Case {
        const char* name;
        float npcX;
        bool blockerFirst, phase3;
        std::vector<std::string> anims;
        std::vector<int> drops;
    };
    // The last two cases both miss: one because the opponent is too far off, the other because the
    // window was already used up when the opponent came into reach.
    const Case cases[] = {
        {"landed", 50, false, false, {"phase_a", "phase_b"}, {kUlt2, kUlt0}},
        {"landed, with a third phase", 50, false, true, {"phase_a", "phase_b", "finish"}, {kUlt2, kUlt0}},
        {"out of reach", 95, false, false, {"phase_a"}, {}},
        {"closed by something else first", 95, true, false, {"phase_a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Place(-50, c.npcX);
        HitData* broken = player->GetHitData(HitDataIndexName::ULTIMATE_MOVE_2);
        // Starts from Normal, so that a Broken found at the end must have been written by this
        // strike.
        broken->hitType = HitType::Normal;
        // Lies inside the wind-up's box, so it is the first thing met when the window opens.
        if (c.blockerFirst) MakeBlocker({30, 25, 0}, {4, 4});
        EnterUltimate(player, 12);
        auto* s = MakeSkill<SkillTeleportAndHitS3>(Hands(player),
                                                   [&](SkillTeleportAndHitS3& k, eng::BoxCollider2D& b) {
                                                       // The hands are 12 in front of the caster at -50, so
                                                       // the box runs from -38 to 72. An opponent at 50 is
                                                       // inside; at 95 its 14-wide hurt box starts at 88,
                                                       // out of reach.
                                                       b.size = {110, 40};  // the wind-up's reach: up to x 72
                                                       b.offset = {55, 0};
                                                       k.animPhase01 = "phase_a";
                                                       k.animPhase02 = "phase_b";
                                                       k.animPhase03 = "finish";
                                                       k.isPlayPhase03 = c.phase3;
                                                       // The broken window opens this long before the
                                                       // wind-up ends.
                                                       k.minusSec = 0.1f;
                                                       k.targetPosTele = {20, 0, 0};
                                                       // The size the box has for the strike itself, much
                                                       // narrower than the wind-up's reach of 110.
                                                       k.sizeX = 30, k.sizeY = 40;
                                                       k.explosionHitHard.prefab = kHit;
                                                   });
        s->StartSkill(player);
        // -1 marks a moment that has not come; phaseB keeps it when the strike misses.
        float start = eng::Time::time(), endAt = -1, phaseB = -1;
        bool moved = false;
        Timeline t = Record(player, npc, 64 * 2, [&] {
            if (phaseB < 0 && Playing(player) == "phase_b") phaseB = eng::Time::time() - start;
            // 0.05 s before the wind-up's end is halfway through the 0.1 s window. The blocker has
            // closed it by then, so the opponent now in reach must still not be hit.
            if (c.blockerFirst && eng::Time::time() - start > kPhaseA - 0.05f && !moved) {
                Place(-50, 50);  // in reach once the window has closed
                moved = true;
            }
            // Noted before returning, because the recording stops on this very call.
            if (Ended()) endAt = eng::Time::time() - start;
            return Ended();
        });
        EXPECT_EQ(t.anims, c.anims);
        EXPECT_EQ(Amounts(t.drops), c.drops);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
        // The case's expected drops tell a landed strike from a miss, and the two are checked
        // differently.
        bool landed = !c.drops.empty();
        EXPECT_EQ(broken->hitType, landed ? HitType::Broken : HitType::Normal)
            << "written on the shared record";
        if (landed) {
            // Stops here if a hit is missing, since the lines below read the first two entries.
            ASSERT_GE(t.drops.size(), 2u);
            // The first shake in the log is that of the broken hit; later ones may follow from the
            // finishing object.
            EXPECT_EQ(shakes.shakeLog.front(), (std::pair<float, float>{5, 0.5f}));
            // Together with the next check this pins the broken hit to the window: no earlier than
            // 0.1 s before the wind-up's end and no later than a frame after it.
            EXPECT_LT(t.drops[0].time - start, kPhaseA + 1.f / 64) << "in the wind-up's last part";
            EXPECT_GE(t.drops[0].time - start, kPhaseA - 0.1f);
            if (c.phase3) {
                // The third phase follows on the whole of phase_b, so the second drop cannot come
                // before phase_b has run its length; one frame of slack is allowed.
                EXPECT_GE(t.drops[1].time - start, phaseB + kPhaseB - 1.f / 64)
                    << "the strike lands in phase 3";
            }
            EXPECT_NEAR(X(player) - 50, 20, 0.3f);
        } else {
            EXPECT_NEAR(endAt, kPhaseA, 2.f / 64) << "the miss ends it after the wind-up";
            // The caster stays at -50, which shows that the teleport depends on the window and not
            // on the animation's end.
            EXPECT_NEAR(X(player), -50, 0.5f) << "without a teleport";
        }
        EXPECT_TRUE(player->bodyCollider()->enabled());
    }
}

TEST_F(PhaseTest, DashAndHitStopsAtTheFirstHurtBoxOrEndsAtTheScreenEdge) {
    struct Case {
        const char* name;
        float casterX, npcX, halfWidth;
        std::vector<std::string> anims;
        std::vector<int> drops;
    };
    const Case cases[] = {
        {"contact", -50, 50, 150, {"phase_a", "run", "finish"}, {kUlt2, kUlt0}},
        {"the screen edge first", -50, 90, 60, {"phase_a", "run"}, {}},
        {"edge and contact in one frame", 30, 60, 40, {"phase_a", "run"}, {kUlt2, kUlt0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Sets where the screen edge lies. 150 keeps it out of the way of a contact near x 50,
        // while 60 and 40 bring it into the path of the dash.
        shakes.halfWidth = c.halfWidth;
        Place(c.casterX, c.npcX);
        EnterUltimate(player, 13);
        eng::Ref<SkillDashAndHit> s =
            MakeSkill<SkillDashAndHit>(Hands(player), [&](SkillDashAndHit& k, eng::BoxCollider2D& b) {
                b.size = {30, 40};
                k.animPhase01 = "phase_a";
                k.animPhase02 = "run";
                k.animPhase03 = "finish";
                // 200 units a second is 3.125 a frame, which sets how exactly a stopping place can
                // be checked.
                k.moveSpeed = 200;
                k.explosionHitHard.prefab = kHit;
            });
        s->StartSkill(player);
        float start = eng::Time::time();
        // Ends with the message, whichever of contact and edge caused it.
        Timeline t = Record(player, npc, 64 * 2, [&] { return Ended(); });
        auto late = Run(npc, 10);  // the finishing object's check may come after the end
        t.drops.insert(t.drops.end(), late.begin(), late.end());
        // In the third case the edge wins over the contact: both hits count, yet the finishing
        // animation is left out.
        EXPECT_EQ(t.anims, c.anims);
        EXPECT_EQ(Amounts(t.drops), c.drops);
        EXPECT_EQ(Ultimate(player).Count(true, false, false), 1) << "a plain end, also at the edge";
        EXPECT_EQ(Ultimate(player).Count(true, false, true), 0);
        // Made a std::string so that the text is compared; two plain pointers would compare
        // addresses.
        if (std::string(c.name) == "contact") {
            EXPECT_GT(eng::Time::time() - start, kPhaseA + kFinish);
            // The dash stops when the boxes touch, which happens before the two positions meet.
            EXPECT_LT(X(player), c.npcX) << "stopped short of the opponent";
        }
        if (c.halfWidth == 60) {
            // The slack of 4 is a little more than the 3.125 units of one frame.
            EXPECT_GT(X(player), 40 - 4.f);
        }
        EXPECT_TRUE(player->bodyCollider()->enabled());
    }
}

TEST_F(PhaseTest, PullDragsTheOpponentInAndFinishesAtItsFirstContactAfterTheBoxGrows) {
    struct Case {
        const char* name;
        float boxY;  // the hit box's height above the hands
        bool contact;
    };
    // Both the starting box and the grown one are lifted by boxY, so at 200 neither can touch the
    // opponent.
    for (const Case& c : {Case{"contact", 0, true}, Case{"nobody in the box", 200, false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        EnterUltimate(player, 14);
        auto* s = MakeSkill<SkillPull>(Hands(player), [&](SkillPull& k, eng::BoxCollider2D& b) {
            b.size = {20, 40};
            b.offset = {0, c.boxY};
            k.animFinish = "finish";
            k.moveSpeed = 150;
            // The pull begins 0.2 s before the ultimate's animation ends.
            k.minusSec = 0.2f;
            k.offsetX = 10, k.offsetY = c.boxY;
            // The box grows from 20 to 60 wide, so the contact can come while the opponent is
            // still being dragged in.
            k.sizeX = 60, k.sizeY = 40;
            k.explosionHitHard = {kHit, 0, {30, 0, 0}};
        });
        s->StartSkill(player);
        float start = eng::Time::time(), pulledAt = -1, npc0 = X(npc);
        Timeline t = Record(player, npc, 64 * 3, [&] {
            // The opponent stands right of the caster, so being pulled means a falling x. Half a
            // unit leaves out small shifts, and the first such frame is kept.
            if (pulledAt < 0 && X(npc) < npc0 - 0.5f) pulledAt = eng::Time::time() - start;
            return Ended();
        });
        EXPECT_NEAR(pulledAt, kUlt - 0.2f, 5.f / 64)
            << "the pull starts before the ultimate's animation ends";
        if (!c.contact) {
            // Without a contact nothing ends the skill, so the caster is still without its
            // collider when the recording runs out.
            EXPECT_FALSE(player->bodyCollider()->enabled()) << "unhittable while it pulls";
        }
        if (c.contact) {
            EXPECT_EQ(t.anims, (std::vector<std::string>{"ult", "finish"}));
            EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt2, kUlt0}));
            EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
            EXPECT_TRUE(player->bodyCollider()->enabled());
        } else {
            EXPECT_TRUE(t.drops.empty());
            // The skill sends an end message after its finish alone; with nobody caught, the
            // recording lasts its full three seconds.
            EXPECT_TRUE(Ultimate(player).messages.empty()) << "no miss of its own";
            // At 150 units a second the opponent covers far more than 100 units in the time left
            // after the wind-up.
            EXPECT_LT(X(npc), npc0 - 100) << "it keeps sliding";
        }
    }
}

TEST_F(PhaseTest, TeleportAndFireBulletStrikesThenBringsTwoClonesAndRewritesTheUltimateKind) {
    // The caster comes from the left, so -20 lands it at x 30, on its own side of the opponent,
    // and 20 at x 70, beyond it.
    for (float tele : {-20.f, 20.f}) {
        SCOPED_TRACE(tele > 0 ? "landing right of the opponent: both clones mirrored" : "staying left of it");
        Fresh();
        UltimateMoveData& ult = player->currentPowerData()->ultimateMoveData;
        // Starts as KiWave, so that the Nova read right after the start must have been written by
        // the skill.
        ult.SkillType = SkillType::KiWave;
        EnterUltimate(player, 15);
        auto* s = MakeSkill<SkillTeleportAndFireBullet>(
            Hands(player), [&](SkillTeleportAndFireBullet& k, eng::BoxCollider2D& b) {
                b.size = {30, 40};
                k.AnimPhase01 = "phase_a";
                k.AnimPhase02 = "phase_b";
                k.minusSec = 0.1f;
                k.plusSec = 0.2f;
                k.targetPosTele = {tele, 0, 0};
                k.cloneShadow01 = k.cloneShadow02 = "TestSkills/clone_idle";
                k.explosionHitHard.prefab = kHit;
            });
        s->StartSkill(player);
        EXPECT_EQ(ult.SkillType, SkillType::Nova) << "during the wind-up";
        // Holds values and not handles, as they have to describe the clones in the frame they
        // appeared.
        struct Seen {
            float x, scaleX;
            bool started;
        };
        std::vector<Seen> clones;
        float start = eng::Time::time(), clonesAt = -1;
        Timeline t = Record(player, npc, 64 * 2, [&] {
            // Guards the whole scan and not its steps: setting clonesAt inside does not stop the
            // loop, so both clones of that frame are taken and later frames add none.
            if (clonesAt < 0)
                for (auto& g : eng::World::Get().objects())
                    if (auto* k = g->GetComponent<SkillCloneShadow>(); k && !g->IsDestroyed()) {
                        clones.push_back(
                            {k->transform()->position().x, k->transform()->localScale().x, k->IsStarted()});
                        clonesAt = eng::Time::time() - start;
                    }
            return Ended();
        });
        EXPECT_EQ(t.anims, (std::vector<std::string>{"phase_a", "phase_b"}));
        EXPECT_EQ(Amounts(t.drops), (std::vector<int>{kUlt2, kUlt0}));
        // Back to KiWave by the end of the recording, so the Nova of the wind-up does not stay in
        // the level's data.
        EXPECT_EQ(ult.SkillType, SkillType::KiWave) << "from the clones on";
        // minusSec is 0.1, so the clones come that long before phase_b ends.
        EXPECT_NEAR(clonesAt, kPhaseA + kPhaseB - 0.1f, 2.f / 64);
        // Checked before the loop below reads both entries.
        ASSERT_EQ(clones.size(), 2u);
        float casterX = X(player);
        EXPECT_NEAR(casterX, 50 + tele, 0.3f);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(clones[i].started);
            // One clone on either side of the caster, the right one first: a landing at x 70 gives
            // 90 and 50, one at 30 gives 50 and 10.
            EXPECT_NEAR(clones[i].x, casterX + (i == 0 ? 20 : -20), 0.5f);
            // The sign follows the side of the opponent the caster landed on, not the side of the
            // caster a clone stands on, so both clones have the same scale.
            EXPECT_FLOAT_EQ(clones[i].scaleX, tele > 0 ? -20 : 20);
        }
        // 0.1 + 0.2 = 0.3 s from the clones to the end message.
        EXPECT_NEAR(eng::Time::time() - start - clonesAt, 0.3f, 2.f / 64) << "ends minusSec + plusSec later";
    }
}
