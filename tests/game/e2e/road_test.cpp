// The road a player takes, end to end on the real start scene: a fresh install through the
// policy notice into the first story battle, its win screen and the story map; and a returning
// player from the main menu through the game-mode menu and the fighter choice into versus
// battles left by the pause screen, the win screen and the lose screen, and back. Every step is
// a tap by object path or the back key; each road checks what the save holds at its end.
#include "RoadFixture.h"
#include "battle_screens/TutorialCanvas.h"
#include "battle_screens/TutorialManager.h"

namespace {

const char* kCell = "FighterArea/FighterScroll/FighterGrid/Fighter_";
const char* kFight = "P1/Action/FightButton";

int SavedInt(const nlohmann::ordered_json& j) {
    return j.is_number_integer() ? j.get<int>() : -999;
}

TEST_F(RoadTest, FreshInstallPlaysTheFirstStoryMissionWithTheFirstPlayTeam) {
    Boot();
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupPolicy, 2)) << FrontId();
    EXPECT_NE(Screen(GlobalInfo::UIMenuMain), nullptr) << "the notice opens over the main menu";
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupPolicy, "Panel/ButtonOk"));

    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuPreBattle, 1)) << FrontId();
    auto* pre = Screen<PreBattleMenu>(GlobalInfo::UIMenuPreBattle);
    ASSERT_NE(pre, nullptr);
    const StoryModeMission& first = GlobalInfo::I()->GetConfigStoryMode().Data.at(0);
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(GameManager::P2FighterID,
              (std::array<int, 2>{first.CharacterIds.at(0), first.CharacterIds.at(1)}))
        << "the mission's team is kept, nothing is drawn";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(pre->P1Image[i]->gameObject()->activeSelf());
        EXPECT_TRUE(pre->P2Image[i]->gameObject()->activeSelf());
    }

    // The versus screen stays up a second of game time, then the battle takes over.
    Run(0.5f);
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuPreBattle);
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuBattle, 2)) << FrontId();
    EXPECT_EQ(Screen(GlobalInfo::UIMenuMain), nullptr) << "the battle closes the menus";
    EXPECT_EQ(Screen(GlobalInfo::UIMenuPreBattle), nullptr);
    ASSERT_TRUE(WaitForFight());
    EXPECT_EQ(GameData::I()->CurrentGameMode(), GameMode::STORY);

    // The first battle opens with the lesson, marked done and saved before its first step; this
    // player skips it and the fight starts again after the message's OK.
    TutorialManager* lesson = TutorialManager::I();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return lesson->CurrentStep() != TutorialManager::eTutorialStep::None; }, 10));
    EXPECT_TRUE(SavedProgress("IsDoneTutorial").is_boolean() && SavedProgress("IsDoneTutorial").get<bool>());
    ASSERT_TRUE(WaitUntil(
        [] {
            TutorialCanvas* overlay = TutorialCanvas::Current();
            return overlay && overlay->SkipButton && overlay->SkipButton->gameObject()->activeInHierarchy();
        },
        5));
    ASSERT_TRUE(eng::input::ScriptedInput::Tap(TutorialCanvas::Current()->SkipButton->gameObject()));
    ASSERT_TRUE(TapWhenReady(GlobalInfo::UIPopupMessage, "Panel/ButtonOk"));
    ASSERT_FALSE(lesson->OnTutorial());
    ASSERT_TRUE(WaitForFight());
    EXPECT_EQ(SavedInt(SavedProgress("MatchCount")), 1);
    EXPECT_EQ(GameData::I()->GetStoryMissionPlayTime(0), 1) << "the play counts at launch";
    EXPECT_EQ(GameData::I()->LastSelectFighter(), (std::vector<int>{0, 2}));
    EXPECT_EQ(EventCount("PLAY_STORY"), 1);

    int gold = GameData::I()->GetSoftCurrency();
    BeatComputer();
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Battle()->Outcome(), 1);
    EXPECT_EQ(BattleMenu::Current()->LastResultScreen(), GlobalInfo::UIPopupWinStory);

    // The story win screen's exit takes the first-clear reward and opens the story map.
    ASSERT_TRUE(TapWhenReady(GlobalInfo::UIPopupWinStory, "Panel/ExitButton"));
    ASSERT_TRUE(WaitForMenu(GlobalInfo::UIMenuStoryMode)) << FrontId();
    EXPECT_EQ(Screen(GlobalInfo::UIMenuBattle), nullptr);
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
    EXPECT_EQ(GameData::I()->GetStoryModeProgress(), 1);
    EXPECT_EQ(GameData::I()->GetStoryMissionRank(0), 3) << "won with the team unhurt";
    ASSERT_EQ(first.Reward._Type, RewardType::GOLD);
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold + first.Reward.CurrentAmount())
        << "the first-clear gold";

    // From the map the back key steps to the game-mode menu and the main menu.
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuGameMode);
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuMain);

    // The first visit after the lesson starts the tour on the promo button; this player skips it,
    // and the wheel's tour that the next frame brings.
    using UIStep = TutorialManager::eTutorialUIStep;
    for (UIStep tour : {UIStep::Reward, UIStep::Casino}) {
        SCOPED_TRACE(static_cast<int>(tour));
        ASSERT_TRUE(WaitUntil(
            [&] {
                TutorialCanvas* overlay = TutorialCanvas::Current();
                return lesson->OnTutorial() && lesson->CurrentUIStep() == tour && overlay->SkipButton &&
                       overlay->SkipButton->gameObject()->activeInHierarchy();
            },
            5));
        if (tour == UIStep::Reward) {
            EXPECT_EQ(TutorialCanvas::Current()->TutorialText->text(),
                      "You have some reward! Come to get it!");
            // Only the lit button answers, to keys as to touches: PLAY's key does nothing.
            eng::Input::PushKey("return", true);
            Frames(2);
            eng::Input::PushKey("return", false);
            Frames(2);
            EXPECT_EQ(FrontId(), GlobalInfo::UIMenuMain);
        }
        ASSERT_TRUE(eng::input::ScriptedInput::Tap(TutorialCanvas::Current()->SkipButton->gameObject()));
        Frames(2);
        EXPECT_EQ(GameData::I()->GetTutorialStep(), static_cast<int>(tour) + 1);
    }
    Frames(10);
    EXPECT_FALSE(lesson->OnTutorial());
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuMain);

    Manager()->OnApplicationQuit();
    EXPECT_EQ(SavedInt(SavedProgress("TutorialStep")), 2);
    EXPECT_EQ(SavedInt(SavedProgress("StoryModeProgress")), 1);
    EXPECT_EQ(SavedInt(SavedProgress("CurrentGameMode")), static_cast<int>(GameMode::STORY));
}

TEST_F(RoadTest, ReturningPlayerGoesFromTheMainMenuIntoAVersusBattleAndBack) {
    WriteReturningSave({0, 2});
    Boot();
    ClosePackOffer();
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuMain, 1)) << FrontId();
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "StartButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuGameMode, 1)) << FrontId();
    EXPECT_EQ(Screen(GlobalInfo::UIMenuMain), nullptr);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Modes/ModeButton_1"));  // VERSUS
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/NextButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuChooseFighter, 1)) << FrontId();
    EXPECT_EQ(GameData::I()->CurrentGameMode(), GameMode::VERSUS) << "Next saved the mode";

    // Fighter 0 is focused (the last team's first); fighter 4 is picked by its cell instead.
    auto* choose = Screen<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->FocusedId(), 0);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, std::string(kCell) + "4"));
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));  // CHOOSE
    EXPECT_EQ(choose->CurrentIndex(), 1);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, std::string(kCell) + "1"));
    EXPECT_EQ(choose->FightButtonText->text(), "FIGHT");
    int matches = GameData::I()->GetMatchCount();
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));  // FIGHT

    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuBattle, 3)) << FrontId();
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{4, 1}));
    for (int id : GameManager::P2FighterID) {
        EXPECT_GE(id, 0) << "the enemy team was drawn";
        EXPECT_NE(id, 4);
        EXPECT_NE(id, 1);
    }
    EXPECT_NE(GameManager::P2FighterID[0], GameManager::P2FighterID[1]);
    ASSERT_TRUE(WaitForFight());
    EXPECT_EQ(GameData::I()->GetMatchCount(), matches + 1);
    EXPECT_EQ(DailyTaskManager::I()->GetMissionProgress(1), 1) << "a versus launch feeds daily mission 1";

    // Out of the battle by the pause screen's exit, back on the fighter choice.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuBattle, "PauseButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupPause, 1)) << FrontId();
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupPause, "Panel/ButtonExit"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuChooseFighter, 2)) << FrontId();
    Frames(2);
    EXPECT_EQ(eng::SceneManager::GetSceneByBuildIndex(1), nullptr) << "the battle scene is gone";
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(choose->FocusedId(), 4) << "the launched team is remembered";
    EXPECT_EQ(GameData::I()->LastSelectFighter(), (std::vector<int>{4, 1}));

    // Back through every screen to the quit question, which No closes.
    auto backToMainMenu = [this] {
        Back();
        EXPECT_EQ(FrontId(), GlobalInfo::UIMenuGameMode);
        Back();
        ClosePackOffer(0.1f);
        EXPECT_EQ(FrontId(), GlobalInfo::UIMenuMain);
    };
    backToMainMenu();
    Back();
    ASSERT_EQ(FrontId(), GlobalInfo::UIPopupMessage);
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupMessage, "Panel/ButtonNo"));
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuMain);
    size_t objects = eng::World::Get().LiveObjectCount();

    // The same road again (the game-mode menu keeps VERSUS, the team comes focused) leaves
    // nothing behind: the screens the first round opened are kept hidden and reused.
    auto intoBattle = [this] {
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "StartButton"));
        ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuGameMode, 1)) << FrontId();
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/NextButton"));
        ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuChooseFighter, 1)) << FrontId();
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));
        ASSERT_TRUE(WaitForFight());
    };
    intoBattle();
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuBattle, "PauseButton"));
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupPause, "Panel/ButtonExit"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuChooseFighter, 2)) << FrontId();
    backToMainMenu();
    Frames(2);
    EXPECT_EQ(eng::World::Get().LiveObjectCount(), objects);

    // A third battle won: the win screen's reward, then the fighter choice again.
    int gold = GameData::I()->GetSoftCurrency();
    intoBattle();
    BeatComputer();
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(BattleMenu::Current()->LastResultScreen(), GlobalInfo::UIPopupWin);
    ASSERT_TRUE(TapWhenReady(GlobalInfo::UIPopupWin, "Panel/NormalGroup/ButtonNormal"));
    ASSERT_TRUE(TapWhenReady(GlobalInfo::UIPopupReward, "Panel/CloseButton"));
    ASSERT_TRUE(WaitForMenu(GlobalInfo::UIMenuChooseFighter)) << FrontId();
    EXPECT_TRUE(DismissAd()) << "a returning player sees an interstitial after the win";
    EXPECT_GT(GameData::I()->GetSoftCurrency(), gold) << "the win's reward was granted";
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());

    // A fourth lost: the lose screen's Menu leads back to the fighter choice, the HUD closed
    // by the time the next battle is set up.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuChooseFighter, kFight));
    ASSERT_TRUE(WaitForFight());
    LoseToComputer();
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Battle()->Outcome(), -1);
    EXPECT_EQ(BattleMenu::Current()->LastResultScreen(), GlobalInfo::UIPopupLose);
    ASSERT_TRUE(TapWhenReady(GlobalInfo::UIPopupLose, "Panel/Content/ButtonMenu"));
    // The fighter suggestions of a loss come over the fighter choice.
    ASSERT_TRUE(WaitForMenu(GlobalInfo::UIPopupSuggestCharacter)) << FrontId();
    EXPECT_NE(Screen(GlobalInfo::UIMenuChooseFighter), nullptr);
    DismissAd();
    Back();
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuChooseFighter, 1)) << FrontId();
    backToMainMenu();

    // The save on disk holds the road: the mode, the team and the matches.
    Manager()->OnApplicationQuit();
    EXPECT_EQ(SavedInt(SavedProgress("CurrentGameMode")), static_cast<int>(GameMode::VERSUS));
    EXPECT_EQ(SavedInt(SavedProgress("MatchCount")), matches + 4);
    EXPECT_EQ(SavedProgress("LastSelectFighters"), nlohmann::ordered_json::parse("[4, 0]"))
        << "the first pick focused again, the second the first free fighter";
    EXPECT_EQ(DailyTaskManager::I()->GetMissionProgress(1), 4);
}

}  // namespace
