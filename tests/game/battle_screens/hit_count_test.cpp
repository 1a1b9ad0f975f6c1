// The combo counters: a hit within 2 s of game time of the previous one (2.0 included) goes on
// counting, the display hides 2 s after the last hit, a pause holds the combo.
#include <vector>

#include "HudFixture.h"
#include "battle_screens/HitCountEffect.h"
#include "engine/core/Hash.h"

namespace {
bool DisplayShown(HitCountEffect* h) {
    return h->transform()->parent()->gameObject()->activeSelf();
}
}  // namespace

TEST_F(HudTest, HitCountersCountCombosWithinTwoSecondsOfGameTime) {
    BattleMenu* hud = PushHud();
    ASSERT_EQ(hud->HitCounts.size(), 2u);
    HitCountEffect* mine = hud->HitCounts[0].get();
    HitCountEffect* theirs = hud->HitCounts[1].get();
    ASSERT_TRUE(mine && theirs);
    // A fresh HUD: the pretend combo of the constructor values ends at once.
    EXPECT_FALSE(DisplayShown(mine));
    EXPECT_FALSE(DisplayShown(theirs));

    struct Case {
        std::vector<float> hits;  // seconds after the case starts
        std::vector<int> counts;  // the count shown after each
    } cases[] = {
        {{0, 1.5f, 3.4f}, {1, 2, 3}},  // every gap at most 2 s
        {{0, 2.0f}, {1, 2}},           // exactly 2 s still continues
        {{0, 2.5f}, {1, 1}},           // too late: a new combo
        {{0, 0.1f, 0.2f, 0.3f}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts.size());
        double start = eng::Time::timeExact();
        for (size_t i = 0; i < c.hits.size(); ++i) {
            double due = start + c.hits[i];
            while (eng::Time::timeExact() < due - 1e-9) Frame();
            hud->OnHitCount(true);  // a hit on the computer's side: the player's combo
            int n = c.counts[i];
            EXPECT_EQ(mine->mCurrentHit, n);
            EXPECT_TRUE(DisplayShown(mine));
            auto state = mine->EffectAnimator->GetCurrentAnimatorStateInfo().nameHash;
            if (n >= 2) {
                EXPECT_EQ(mine->NUMBER_01->text(), std::to_string(n - 1));
                EXPECT_EQ(mine->NUMBER_02->text(), std::to_string(n));
                EXPECT_EQ(state, eng::StringHash("anim_02"));
            } else {
                EXPECT_EQ(mine->NUMBER_01->text(), "1");
                EXPECT_EQ(state, eng::StringHash("anim_01"));
            }
            Frame();
            EXPECT_TRUE(mine->NUMBER_01->gameObject()->activeSelf() ||
                        mine->NUMBER_02->gameObject()->activeSelf());
        }
        EXPECT_FALSE(DisplayShown(theirs));
        // Hidden about 2 s after the last hit.
        Seconds(1.9f);
        EXPECT_TRUE(DisplayShown(mine));
        Seconds(0.2f);
        EXPECT_FALSE(DisplayShown(mine));
        EXPECT_EQ(mine->mCurrentHit, 0);
    }

    // The computer's combo has its own counter; a pause holds it.
    hud->OnHitCount(false);
    hud->OnHitCount(false);
    EXPECT_EQ(theirs->mCurrentHit, 2);
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    Frame(600);
    EXPECT_TRUE(DisplayShown(theirs));
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    hud->OnHitCount(false);
    EXPECT_EQ(theirs->mCurrentHit, 3);
    EXPECT_FALSE(DisplayShown(mine));
}

TEST_F(HudTest, RealHitsReachThePlayersCounter) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    BaseCharacter* enemy = m->NPCInfo->CurrentCharacter();
    BaseCharacter* me = m->PlayerInfo->CurrentCharacter();
    ASSERT_TRUE(enemy && me);
    if (auto* npc = dynamic_cast<NpcControl*>(enemy))
        if (AIControl* ai = npc->GetAIControl<AIControl>()) ai->SetEnabled(false), ai->isChangingState = true;
    eng::Vector3 p = me->transform()->position();
    enemy->transform()->SetPosition({p.x + 14, p.y, p.z});
    for (int i = 0; i < 40 && hud->HitCounts[0]->mCurrentHit < 2; ++i) {
        eng::input::ScriptedInput::TapControl("ATK");
        Frame(8);
    }
    EXPECT_GE(hud->HitCounts[0]->mCurrentHit, 2);
    EXPECT_TRUE(DisplayShown(hud->HitCounts[0].get()));
    EXPECT_LT(hud->P2CurrentHP[0]->fillAmount, 1.f);
    EXPECT_GT(hud->P2DelayHP->fillAmount, hud->P2CurrentHP[0]->fillAmount);  // the loss shows behind
}
