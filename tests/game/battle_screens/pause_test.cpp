// The pause screen over a battle: time held at 0 over slow motion and given back, the control
// help, the back key (ignored while a tutorial runs, before the fight and at its end), and the
// ways out of a battle.
#include <vector>

#include "HudFixture.h"
#include "battle/camera/BattleCamera.h"
#include "battle_screens/ControlPopup.h"
#include "modes/popups/MessagePopup.h"
#include "modes/tournament/TournamentManager.h"

namespace {
const char* kPausePath = "UICanvas(Clone)/UI/Menu/BattleMenu(Clone)/PauseButton";

class RecordingLeave : public BattleLeave {
public:
    std::vector<std::string> menus;
    void Leave(LeaveVariant, BaseUIMenu&, const std::string& menu, bool) override { menus.push_back(menu); }
};

bool Paused(BattleManager* m) {
    for (auto* side : {m->PlayerInfo.get(), m->NPCInfo.get()})
        for (auto& f : side->CharacterList)
            if (f && !f->_isPause) return false;
    return true;
}
}  // namespace

TEST_F(HudTest, PauseHoldsTimeOverSlowMotionAndGivesBackTheLayerBelow) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleCamera* cam = m->Camera();
    ASSERT_NE(cam, nullptr);
    cam->StartSlowMotionFX(0.3f, false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath(kPausePath));
    Frame();
    auto* pause = dynamic_cast<PausePopup*>(Top());
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(Paused(m));
    double frozen = eng::Time::timeExact();
    Frame(60);  // slow motion runs out underneath
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_DOUBLE_EQ(eng::Time::timeExact(), frozen);

    // The help page opens on top; the back key closes it first, then resumes.
    ASSERT_TRUE(Tap(pause->ButtonHelp->gameObject()));
    ASSERT_NE(dynamic_cast<ControlPopup*>(Top()), nullptr);
    HoldBack();
    EXPECT_EQ(Top(), pause);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    HoldBack();
    EXPECT_EQ(dynamic_cast<BattleMenu*>(Top()), BattleMenu::Current());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);  // slow motion ended meanwhile
    EXPECT_FALSE(Paused(m));

    // Paused inside slow motion and resumed before it ends: slow motion again.
    cam->StartSlowMotionFX(5.f, false);
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath(kPausePath));
    Frame();
    pause = dynamic_cast<PausePopup*>(Top());
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    ASSERT_TRUE(Tap(pause->ButtonResume->gameObject()));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
}

TEST_F(HudTest, BackKeyPausesOnlyWhileTheFightRunsAndNoTutorialDoes) {
    BattleMenu* hud = PushHud();
    HoldBack();  // before the fight starts: no pause button, no pause
    EXPECT_EQ(Top(), hud);
    hud->Pop();

    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    hud = BattleMenu::Current();
    tutorial.running = true;
    HoldBack();
    EXPECT_EQ(Top(), hud);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    tutorial.running = false;
    HoldBack();
    ASSERT_NE(dynamic_cast<PausePopup*>(Top()), nullptr);
    HoldBack();
    EXPECT_EQ(Top(), hud);
    // The end sequence: no pause any more.
    BeatTeam(*m->NPCInfo);
    HoldBack();
    EXPECT_EQ(Top(), hud);
    EXPECT_TRUE(tutorial.OnTutorial() == false);
}

TEST_F(HudTest, ExitLeavesForTheMenuOfTheModeAndATournamentAsksFirst) {
    RecordingLeave leave;
    BattleLeave::Set(&leave);
    struct Case {
        int matches;
        GameMode mode;
        std::string menu;
        GameMode modeAfter;
    } cases[] = {
        {1, GameMode::VERSUS, "MainMenu", GameMode::STORY},  // the first battle ever
        {2, GameMode::STORY, "StoryModeMenu", GameMode::STORY},
        {2, GameMode::SURVIVAL, "ChooseFighter", GameMode::SURVIVAL},
        {5, GameMode::TRAINING, "ChooseFighter", GameMode::TRAINING},
        {3, GameMode::VERSUS, "ChooseFighter", GameMode::VERSUS},
    };
    PushHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        GameData* game = GameData::I();
        game->SetData("{}");
        for (int i = 0; i < c.matches; ++i) game->StartBattle();
        game->SetCurrentGameMode(c.mode);
        leave.menus.clear();
        auto* pause = dynamic_cast<PausePopup*>(CanvasManager::Push(GlobalInfo::UIPopupPause));
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(Tap(pause->ButtonExit->gameObject()));
        ASSERT_EQ(leave.menus.size(), 1u);
        EXPECT_EQ(leave.menus[0], c.menu);
        EXPECT_EQ(game->CurrentGameMode(), c.modeAfter);
        pause->Pop();
    }

    // A tournament: a confirmation; No keeps the battle paused, Yes loses the match and leaves.
    GameData::I()->SetCurrentGameMode(GameMode::TOURNAMENT);
    TournamentManager* cup = TournamentManager::I();
    cup->SetData("");
    cup->EnterTournament({0, 2});
    ASSERT_TRUE(cup->IsInTournament());
    leave.menus.clear();
    auto* pause = dynamic_cast<PausePopup*>(CanvasManager::Push(GlobalInfo::UIPopupPause));
    ASSERT_TRUE(Tap(pause->ButtonExit->gameObject()));
    auto* ask = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->PopupTitleText->text(), "Quit Tournament");
    EXPECT_EQ(ask->ContentText->text(), "You will lose if you quit now. Are you sure?");
    ASSERT_TRUE(Tap(ask->ButtonNo->gameObject()));
    EXPECT_EQ(Top(), pause);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(leave.menus.empty());
    ASSERT_TRUE(Tap(pause->ButtonExit->gameObject()));
    ask = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(cup->CurrentRound(), 0);
    ASSERT_TRUE(Tap(ask->ButtonYes->gameObject()));
    EXPECT_TRUE(cup->Data().PlayerEliminated);  // the match counts as lost
    ASSERT_EQ(leave.menus.size(), 1u);
    EXPECT_EQ(leave.menus[0], "TournamentMenu");
}

TEST_F(HudTest, ExitUnloadsTheBattleAndOpensTheMenuOfTheMode) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    eng::Ref<BattleManager> battle = m;
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath(kPausePath));
    Frame();
    auto* pause = dynamic_cast<PausePopup*>(Top());
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(Tap(pause->ButtonExit->gameObject()));
    Frame(2);
    EXPECT_FALSE(battle);
    EXPECT_EQ(BattleLeave::LastMenu(), "ChooseFighter");
    EXPECT_EQ(eng::SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->UIIdentifier, "MainMenu");  // the fighter choice is not in the game yet
    EXPECT_FALSE(PausePopup::sIsUnloadScene);
}
