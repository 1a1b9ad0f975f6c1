// Ki beams: spaced hits and the big hit, mirroring, the lost beam, two stretching beams ending
// each other, and the push contest of two contest beams won either way.
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/beam/KiWave.h"
#include "skills/beam/KiWaveNew.h"

class BeamTest : public SkillTest {};

TEST_F(BeamTest, StretchingBeamGivesFourSpacedHitsThenTheBigHitAndEnds) {
    EnterUltimate(player, 3);
    KiWaveNew* beam = Cast<KiWaveNew>(player, "Skills/KiWaveNew/kai");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->moveDirection, 1.f);
    auto drops = Run(npc, 200);
    ASSERT_EQ(Amounts(drops), (std::vector<int>{kUlt1, kUlt1, kUlt1, kUlt1, kUlt0}));
    // The loop stops at index 3 and so compares the gaps among the four normal hits. The big hit
    // is not held to the 0.15 s spacing.
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(drops[i].time - drops[i - 1].time, 0.15f);
    EXPECT_NEAR(drops[4].time - drops[3].time, 1.f / 64, 1e-4) << "the big hit at the next frame of contact";
    EXPECT_TRUE(beam->isEndSkill);
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
    // Once ended, the beam must stop stretching altogether, so the length is compared exactly
    // after ten more frames.
    float frozen = beam->currentDistance;
    Step(10);
    EXPECT_EQ(beam->currentDistance, frozen);
    EXPECT_EQ(beam->boxCollider2D->size.y, 0.7f) << "height stays the template's";
}

TEST_F(BeamTest, BeamFacingLeftIsMirroredByScaleAndRunsTowardsMinusX) {
    EnterUltimate(npc, 1);
    KiWaveNew* beam = Cast<KiWaveNew>(npc, "Skills/KiWaveNew/kai");
    ASSERT_NE(beam, nullptr);
    EXPECT_LT(beam->transform()->localScale().x, 0);
    // The mirroring has to come from the negative x scale. Turning the beam by 180 degrees would
    // also point it left, but right().x would then be -1.
    EXPECT_NEAR(beam->transform()->right().x, 1, 1e-6);
    EXPECT_EQ(beam->moveDirection, -1.f);
    float x0 = beam->endPoint->position().x;
    Step(8);
    // Eight frames are 0.125 s, so moving more than 10 units means the tip runs at over 80 units
    // per second.
    EXPECT_LT(beam->endPoint->position().x, x0 - 10);
}

TEST_F(BeamTest, ABeamPushedBehindItsStartLoses) {
    EnterUltimate(player, 5);
    KiWaveNew* beam = Cast<KiWaveNew>(player, "Skills/KiWaveNew/kai");
    ASSERT_NE(beam, nullptr);
    for (int i = 0; i < 4; ++i) {
        // The opposing push is taken afresh from the beam's current speed each frame. At three
        // times that speed it outweighs the beam's own advance, and four frames bring the length
        // below zero.
        beam->OppenentPushSpeed(beam->currentSpeed * 3);
        Step();
    }
    EXPECT_LT(beam->currentDistance, 0);
    EXPECT_GE(Ultimate(player).Count(true, true, true), 1);
    EXPECT_EQ(npc->HP(), npc->maxHP);
}

TEST_F(BeamTest, TwoStretchingBeamsThatTouchBothEndWithoutAHit) {
    EnterUltimate(player, 1);
    EnterUltimate(npc, 2);
    Cast<KiWaveNew>(player, "Skills/KiWaveNew/kai");
    Cast<KiWaveNew>(npc, "Skills/KiWaveNew/hiro");
    // The loop watches the player's messages alone, so the checks below also require the
    // computer's beam to have ended by that same frame. Neither message carries the clash or lose
    // flag, unlike those of the contest beams.
    for (int i = 0; i < 120 && Ultimate(player).messages.empty(); ++i) Step();
    EXPECT_EQ(Ultimate(player).Count(true, false, false), 1);
    EXPECT_EQ(Ultimate(npc).Count(true, false, false), 1);
    EXPECT_EQ(player->HP(), player->maxHP);
    EXPECT_EQ(npc->HP(), npc->maxHP);
}

TEST_F(BeamTest, ContestBeamsClashAndTheSlowerPushLoses) {
    struct Case {
        float playerPush, npcPush;
        bool playerLoses;
    };
    // The first two cases have one side pushing. In the last two both push and the larger value
    // decides: 30 against 90 loses, 120 against 40 wins.
    const Case cases[] = {{80, 0, false}, {0, 80, true}, {30, 90, true}, {120, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerPush << " vs " << c.npcPush);
        EnterUltimate(player, 11);
        EnterUltimate(npc, 12);
        Ultimate(player).messages.clear();
        Ultimate(npc).messages.clear();
        eng::Ref<KiWave> mine = Cast<KiWave>(player, "Skills/KiWave/kai");
        eng::Ref<KiWave> theirs = Cast<KiWave>(npc, "Skills/KiWave/hiro");
        ASSERT_TRUE(mine && theirs);
        for (int i = 0; i < 120 && !(mine->canHitOp && theirs->canHitOp); ++i) Step();
        ASSERT_TRUE(mine->canHitOp && theirs->canHitOp) << "the beams met and both could reach a fighter";
        // The clash is announced without the end flag, and exactly once per side however many
        // frames the beams stay in contact.
        EXPECT_EQ(Ultimate(player).Count(false, true, false), 1);
        EXPECT_EQ(Ultimate(npc).Count(false, true, false), 1);
        // Taps during the clash raise the speeds for good.
        mine->OwnerPushSpeed(c.playerPush);
        theirs->OwnerPushSpeed(c.npcPush);
        // Waits up to ten seconds for either side to be told it lost. Watching both lets a wrong
        // loser stop the loop and fail the checks below.
        for (int i = 0; i < 64 * 10 && !Ultimate(player).Count(true, true, true) &&
                        !Ultimate(npc).Count(true, true, true);
             ++i)
            Step();
        BaseCharacter* loser = c.playerLoses ? player : npc;
        BaseCharacter* winner = c.playerLoses ? npc : player;
        EXPECT_GE(Ultimate(loser).Count(true, true, true), 1);
        EXPECT_EQ(Ultimate(winner).Count(true, true, true), 0);
        EXPECT_EQ(player->HP(), player->maxHP);
        EXPECT_EQ(npc->HP(), npc->maxHP);

        // The loser's ultimate ends and takes its beam away; the winner runs into the loser.
        eng::Destroy((c.playerLoses ? mine : theirs).get()->gameObject());
        loser->ChangeState(loser->idleState);
        // The HP checks above show that the contest itself hurts nobody, so a drop in these four
        // seconds comes after the losing beam is gone.
        auto drops = Run(loser, 64 * 4);
        EXPECT_FALSE(drops.empty());
        // Removing the winner's beam, returning it to idle and refilling the loser's HP lets the
        // next case start with a clean stage.
        eng::Destroy((c.playerLoses ? theirs : mine).get()->gameObject());
        winner->ChangeState(winner->idleState);
        Step();
        loser->SetHP(loser->maxHP);
    }
}

TEST_F(BeamTest, ContestBeamScrollsItsMiddleTexture) {
    EnterUltimate(player, 1);
    KiWave* beam = Cast<KiWave>(player, "Skills/KiWave/kai");
    ASSERT_NE(beam, nullptr);
    ASSERT_TRUE(beam->renderer);
    Step(20);
    // The middle part fills what the two end sprites leave free. With a length of 100, ends of 10
    // each and a middle sprite of 20, s would be 80 / 20 = 4. Scale and texture repeat share this
    // value, so the pattern repeats instead of stretching.
    float s = (beam->currentDistance - beam->startSprWidth - beam->endSprWidth) / beam->midSprWidth;
    EXPECT_NEAR(beam->renderer->material().mainTextureScale.x, s, 1e-4);
    EXPECT_NEAR(beam->midPoint->localScale().x, s, 1e-4);
    // The offset follows the absolute game time, not the time since the cast, and is not wrapped:
    // at 2 s it would be -10.
    EXPECT_NEAR(beam->renderer->material().mainTextureOffset.x, -5 * eng::Time::time(), 1e-3);
}
