// The HUD's timed sequences: the FIGHT intro's call-back, the end of a battle (KO, win or lose
// effect) and which result screen follows, by mode, revive and beaten teams.
#include <algorithm>

#include "HudFixture.h"
#include "battle_screens/BattleEndRouting.h"

TEST(EndRouting, ResultScreenByModeReviveAndBeatenTeams) {
    struct Case {
        GameMode mode;
        bool won, reborned;
        int beaten;
        bool loseEffect;
        std::string screen;
    } cases[] = {
        {GameMode::VERSUS, true, false, 1, false, "Popup/WinPopup"},
        {GameMode::TOURNAMENT, true, false, 1, false, "Popup/WinPopup"},
        {GameMode::TRAINING, true, true, 1, false, "Popup/WinPopup"},
        {GameMode::SURVIVAL, true, true, 4, false, "Popup/WinPopup"},
        {GameMode::STORY, true, false, 1, false, "Popup/WinStoryPopup"},
        {GameMode::STORY, false, true, 1, false, "Popup/LosePopup"},
        {GameMode::VERSUS, false, true, 3, false, "Popup/LosePopup"},
        {GameMode::TOURNAMENT, false, false, 0, false, "Popup/LosePopup"},
        // Survival: beaten before the revive was used, the lose screen offers it and decides.
        {GameMode::SURVIVAL, false, false, 0, false, "Popup/LosePopup"},
        {GameMode::SURVIVAL, false, false, 2, false, "Popup/LosePopup"},
        {GameMode::SURVIVAL, false, true, 0, false, "Popup/LosePopup"},
        // After the revive with teams beaten: the lose effect, then the win screen's reward.
        {GameMode::SURVIVAL, false, true, 1, true, "Popup/WinPopup"},
        {GameMode::SURVIVAL, false, true, 2, true, "Popup/WinPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + (c.won ? " won" : " lost") +
                     (c.reborned ? " revived " : " ") + std::to_string(c.beaten));
        EndRoute r = RouteAfterKO(c.mode, c.won, c.reborned, c.beaten);
        EXPECT_EQ(r.loseEffect, c.loseEffect);
        EXPECT_EQ(r.screen, c.screen);
    }
}

namespace {
class SequenceTest : public HudTest {
protected:
    // Seconds until `done` holds (frames of game time), or -1.
    static float Until(const std::function<bool()>& done, float limit = 20) {
        double start = eng::Time::timeExact();
        while (!done()) {
            if (eng::Time::timeExact() - start > limit) return -1;
            Frame();
        }
        return static_cast<float>(eng::Time::timeExact() - start);
    }
};
}  // namespace

TEST_F(SequenceTest, FightIntroCallsBackHalfASecondBeforeItsClipEnds) {
    BattleMenu* hud = PushHud();
    float length = 0;
    bool called = false;
    hud->StartCoroutine(hud->ReadyFX([&] { called = true; }));
    ASSERT_TRUE(Shown(hud->VFX_Fight.get()));
    length = hud->VFX_Fight->currentClipLength();
    ASSERT_GT(length, 0.5f);
    float took = Until([&] { return called; });
    EXPECT_NEAR(took, length - 0.5f, 1.5f * kDt);
    EXPECT_FALSE(Shown(hud->VFX_Fight.get()));
    // The pause button and the touch controls come with the fight, not before.
    EXPECT_FALSE(Shown(hud->PauseButton.get()));
}

TEST_F(SequenceTest, AWinPlaysKoThenTheWinEffectThenRoutesToTheWinScreen) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    EXPECT_TRUE(Shown(hud->PauseButton.get()));
    BeatTeam(*m->NPCInfo);
    EXPECT_FALSE(Shown(hud->PauseButton.get()));  // no pause and no back key from now on
    EXPECT_TRUE(hud->P2Avatar[0]->grey);          // the last one down, and the partner before it
    EXPECT_TRUE(hud->P2Avatar[1]->grey);
    EXPECT_FLOAT_EQ(hud->P2CurrentHP[0]->fillAmount, 0.f);
    std::string clock = hud->TimerText->text();  // the clock shown stops with the fight
    EXPECT_TRUE(Shown(hud->VFX_KO.get()));
    float ko = Until([&] { return !Shown(hud->VFX_KO.get()); });
    EXPECT_NEAR(ko, std::max(2.f, hud->VFX_KO->currentClipLength()), 2 * kDt);
    EXPECT_TRUE(Shown(hud->VFX_Win.get()));
    float win = Until([&] { return !hud->LastResultScreen().empty(); });
    EXPECT_NEAR(win, std::max(2.f, hud->VFX_Win->currentClipLength()) + 0.5f, 2 * kDt);
    EXPECT_EQ(hud->LastResultScreen(), "Popup/WinPopup");
    EXPECT_EQ(hud->TimerText->text(), clock);
    EXPECT_FALSE(Shown(hud->VFX_Win.get()));
    EXPECT_FALSE(Shown(hud->VFX_Lose.get()));
    EXPECT_EQ(Top()->UIIdentifier, "Popup/WinPopup");
}

TEST_F(SequenceTest, LossesRouteByModeAndTheSurvivalRevive) {
    struct Case {
        GameMode mode;
        bool reborned;
        int beaten;
        bool loseEffect;
        std::string screen;
    } cases[] = {
        {GameMode::STORY, false, 0, false, "Popup/LosePopup"},
        {GameMode::SURVIVAL, false, 1, false, "Popup/LosePopup"},
        {GameMode::SURVIVAL, true, 2, true, "Popup/WinPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        BattleManager* m = Begin({0, 2}, {4, 5}, c.mode);
        ASSERT_TRUE(m);
        BattleMenu* hud = BattleMenu::Current();
        m->IsReborned = c.reborned;
        m->defeatNumber = c.beaten;
        BeatTeam(*m->PlayerInfo);
        bool loseShown = false;
        float took = Until([&] {
            loseShown = loseShown || Shown(hud->VFX_Lose.get());
            return !hud->LastResultScreen().empty();
        });
        EXPECT_EQ(hud->LastResultScreen(), c.screen);
        EXPECT_EQ(loseShown, c.loseEffect);
        float ko = std::max(2.f, hud->VFX_KO->currentClipLength());
        float lose = std::max(2.f, hud->VFX_Lose->currentClipLength()) + 0.5f;
        EXPECT_NEAR(took, c.loseEffect ? ko + lose : ko, 2 * kDt);
        // The next battle: the scene goes and the HUD is pushed again.
        eng::SceneManager::UnloadScene(1);
        CanvasManager::PopAllLayer(eUILayer::Menu);
        Frame();
    }
}

TEST_F(SequenceTest, TheLoseScreenCanPlayTheLoseEffectOnTheHud) {
    BattleMenu* hud = PushHud();
    ASSERT_EQ(BattleMenuSingleton::I(), hud);
    hud->PlayLoseEffect();
    EXPECT_TRUE(Shown(hud->VFX_Lose.get()));
    float took = Until([&] { return !Shown(hud->VFX_Lose.get()); });
    EXPECT_NEAR(took, std::max(2.f, hud->VFX_Lose->currentClipLength()) + 0.5f, 2 * kDt);
    EXPECT_TRUE(hud->LastResultScreen().empty());  // the effect alone opens nothing
}
