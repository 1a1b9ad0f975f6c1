// Play-list sequencers: the list's steps in order with their delays and play times (a play time
// of 0 completes in the same frame), the time-break's reappearance on the screen-centre side
// and its strikes along the attack line (a flurry only on a reeling opponent, nothing past its
// reach), and zen mode's white fade, its pass to the far side, the held opponent and the beam,
// all undone when it is destroyed mid-way.
#include <gtest/gtest.h>

#include "StrikeFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/playlist/TimeBreakControl.h"
#include "skills/playlist/ZenModeControl.h"

// Runs the two play-list controllers against a caster and an opponent taken from the strike
// fixture. A test has MakeController build the controller, fills in its fields in the lambda,
// calls StartSkill, and then either steps single frames or records a timeline of animations and
// damage. The results are read from state the controller shares with the world: the caster's place
// and body collider, the opponent's hurt animation, the white sprite and the objects it spawned.
// The fixture runs 64 frames a second, so frame counts have to match the play times given in the
// lists.
class PlayListTest : public StrikeTest {};

TEST_F(PlayListTest, TimeBreakReappearsOnTheScreenCentreSideAtOnceForAZeroPlayTime) {
    struct Case {
        float opponentX, want;
    };
    // The offset of 16 points towards x = 0: an opponent at -40 gives -24 and one at 40 gives 24.
    // An opponent exactly on the centre is treated like one on the right, which gives -16.
    for (const Case& c : {Case{-40, -40 + 16}, Case{40, 40 - 16}, Case{0, -16}}) {
        SCOPED_TRACE(c.opponentX);
        Fresh();
        npc->transform()->SetPosition({c.opponentX, npc->transform()->position().y, 0});
        // The caster begins far from each expected place (-100 against -24, -60 against 24 or
        // -16), so only the reappearance can make the equality below hold.
        player->transform()->SetPosition(
            {c.opponentX < 0 ? -100.f : -60.f, player->transform()->position().y, 0});
        auto* tb = MakeController<TimeBreakControl>(player, [](TimeBreakControl& t) {
            t.EnemyOffset = 16;
            t.AnimPlayList = {SequenceAnimData{0, "wind", 0}};
        });
        tb->StartSkill(player);
        EXPECT_FLOAT_EQ(X(player), c.want) << "begun and completed in the start's own frame";
        EXPECT_FALSE(player->bodyCollider()->enabled()) << "entry 0 vanishes the caster";
        eng::Destroy(tb->gameObject());
        Step();
        EXPECT_TRUE(player->bodyCollider()->enabled()) << "hittable again once it goes";
    }
}

TEST_F(PlayListTest, TimeBreakPlaysItsListInOrderAndStrikesNormalThenHard) {
    EnterUltimate(player, 4);
    auto* tb = MakeController<TimeBreakControl>(player, [](TimeBreakControl& t) {
        t.EnemyOffset = 16;
        t.NormalHitEffect = kLasting;
        t.HardHitEffect.prefab = "Effects/hit_spark_big";
        // Delays and play times add up to 1.25 s (0.2 + 0.4 + 0.1 + 0.2 + 0.25 + 0.1). The 90
        // frames recorded below last about 1.4 s, so the whole list has run by the time the checks
        // are made.
        t.AnimPlayList = {SequenceAnimData{0, "teleport_in", 0.2f}, SequenceAnimData{0, "strike", 0.4f},
                          SequenceAnimData{0.1f, "teleport_in", 0.2f}, SequenceAnimData{0, "finish", 0.25f},
                          SequenceAnimData{0, "", 0.1f}};
    });
    tb->StartSkill(player);
    Timeline t = Record(player, npc, 90);
    EXPECT_EQ(t.anims, (std::vector<std::string>{"teleport_in", "strike", "teleport_in", "finish"}));
    // The normal strike, the flurry's first normal check on the reeling opponent, then the hard strike.
    ASSERT_GE(t.drops.size(), 3u);
    // Only the first two drops and the last are pinned, because the flurry may add more checks
    // between them.
    EXPECT_EQ(t.drops.front().amount, kUlt1);
    EXPECT_EQ(t.drops[1].amount, kUlt1);
    EXPECT_EQ(t.drops.back().amount, kUlt0);
    EXPECT_EQ(CountNamed("LastingHit"), 1) << "the flurry follows the struck opponent";
    EXPECT_TRUE(player->bodyCollider()->enabled());
    EXPECT_TRUE(Ultimate(player).messages.empty()) << "the state ends it at its own time";
}

TEST_F(PlayListTest, TimeBreakStrikeOutOfReachDeliversNothingAndMakesNoFlurry) {
    npc->transform()->SetPosition({-30, npc->transform()->position().y, 0});
    auto* tb = MakeController<TimeBreakControl>(player, [](TimeBreakControl& t) {
        t.EnemyOffset = 10;  // the ray reaches 25 ahead
        t.NormalHitEffect = kLasting;
        t.AnimPlayList = {SequenceAnimData{0, "wind", 0.1f}, SequenceAnimData{0, "strike", 0.2f}};
    });
    tb->StartSkill(player);
    // 8 frames are 0.125 s: entry 0's 0.1 s is over and entry 1 is still running, so the opponent
    // can be moved away after the reappearance but before the strike entry ends.
    Step(8);
    ASSERT_FLOAT_EQ(X(player), -20) << "reappeared on the centre side";
    npc->transform()->SetPosition({-80, npc->transform()->position().y, 0});  // 60 away
    Timeline t = Record(player, npc, 30);
    EXPECT_TRUE(t.drops.empty());
    EXPECT_EQ(CountNamed("LastingHit"), 0);
    EXPECT_TRUE(player->bodyCollider()->enabled()) << "entry 1 brings the caster back in every case";
}

TEST_F(PlayListTest, ZenModeFadesWhitePassesBehindHoldsTheOpponentAndFiresItsBeam) {
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort);
        Fresh();
        EnterUltimate(player, 5);
        eng::GameObject* glow = eng::GameObject::Create("Aura white tex");
        // The controller is not handed this sprite, so it has to find it under the caster's
        // animator. That is why it is attached before StartSkill, with an alpha of 0 to fade from.
        glow->transform()->SetParent(player->Animator()->transform(), false);
        auto* white = glow->AddComponent<eng::SpriteRenderer>();
        white->color = eng::Color{1, 1, 1, 0};
        auto* zen = MakeController<ZenModeControl>(player, [](ZenModeControl& z) {
            z.EnemyOffset = 18;
            z.WhiteEffectTime = 0.5f;
            z.CustomHurtAnimation = "strike";
            z.HitEffect = kLasting;
            z.WaveSkillData.prefab = "Skills/KiWaveNew/kai";
            z.WaveSkillData.offset = {12, 16, 0};
            z.AnimPlayList = {SequenceAnimData{0, "wind", 0.3f}, SequenceAnimData{0, "teleport_in", 0.2f},
                              SequenceAnimData{0, "strike", 0.4f}, SequenceAnimData{0, "x", 0.3f}};
        });
        eng::Ref<ZenModeControl> ref = zen;
        float npcX = X(npc);
        zen->StartSkill(player);
        // 16 frames are 0.25 s, half of the fade, so alpha is about 0.5. One frame is worth 0.03
        // of alpha, which the tolerance covers.
        Step(16);
        EXPECT_NEAR(white->color.a, 0.25f / 0.5f, 0.05f) << "fading in";
        // 36 frames in all are 0.56 s, just past the 0.5 s taken by entries 0 and 1 and by the
        // fade.
        Step(20);  // into entry 2
        EXPECT_FLOAT_EQ(white->color.a, 1) << "full white from 0.5 s";
        EXPECT_FALSE(player->bodyCollider()->enabled());
        EXPECT_NEAR(X(player), npcX + 18, 1e-3) << "past the opponent, towards the screen edge";
        EXPECT_TRUE(npc->mCustomAnimFlow) << "held in its hurt animation";
        EXPECT_EQ(CountNamed("LastingHit"), 1);
        // Cutting it here catches every effect at its height: full white, caster unhittable,
        // opponent held. The checks after the branches then show that destruction alone undoes
        // them.
        if (cutShort) {
            eng::Destroy(zen->gameObject());
            Step();
        } else {
            // Stops at the first frame that has the beam, so the release is checked in that same
            // frame. About 0.64 s of the list is left, or 41 frames, and 60 leaves some slack.
            for (int i = 0; i < 60 && CountNamed("KiWaveNew") == 0; ++i) Step();
            EXPECT_EQ(CountNamed("KiWaveNew"), 1) << "the beam at entry 3's end";
            EXPECT_FALSE(npc->mCustomAnimFlow) << "let go as the beam comes";
            EXPECT_TRUE(player->bodyCollider()->enabled());
            eng::Destroy(zen->gameObject());
            Step();
            EXPECT_EQ(CountNamed("KiWaveNew"), 0) << "the beam goes with it";
        }
        EXPECT_FALSE(ref);
        EXPECT_FALSE(npc->mCustomAnimFlow) << "released";
        EXPECT_TRUE(player->bodyCollider()->enabled());
        EXPECT_FLOAT_EQ(white->color.a, 0) << "the white is gone";
    }
}
