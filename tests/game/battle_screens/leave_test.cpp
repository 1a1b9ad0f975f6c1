// Leaving a battle: the menu each way out returns to (every trigger and mode), the once-only
// guard of each variant (a second start does nothing, the flag is cleared also when its screen
// goes away mid-routine), the battle scene unloaded once with the screens closed in the variant's
// order, the boosters cleared, and the short way straight into the next battle.
#include "ResultFixture.h"
#include "battle_screens/BattleEndRouting.h"
#include "foundation/progress/GameData.h"

TEST(LeaveRouting, TargetMenuForEveryTriggerAndMode) {
    using T = LeaveTrigger;
    using M = GameMode;
    struct Case {
        T trigger;
        M mode;
        int matches, beaten;
        std::string menu;
        bool handOver, askFirst, toStory;
        int matchResult;
    } cases[] = {
        // The lose screen's Menu action.
        {T::LoseMenu, M::VERSUS, 1, 0, "MainMenu", false, false, true, 0},  // the first battle ever
        {T::LoseMenu, M::SURVIVAL, 1, 2, "MainMenu", false, false, true, 0},
        {T::LoseMenu, M::SURVIVAL, 4, 1, "", true, false, false, 0},  // the win screen takes over
        {T::LoseMenu, M::SURVIVAL, 4, 0, "ChooseFighter", false, false, false, 0},
        {T::LoseMenu, M::TOURNAMENT, 4, 0, "TournamentMenu", false, false, false, -1},
        {T::LoseMenu, M::STORY, 4, 0, "StoryModeMenu", false, false, false, 0},
        {T::LoseMenu, M::VERSUS, 4, 3, "ChooseFighter", false, false, false, 0},
        {T::LoseMenu, M::TRAINING, 2, 0, "ChooseFighter", false, false, false, 0},
        // The win screen: a tournament goes back at once, the rest after the reward.
        {T::WinShown, M::TOURNAMENT, 4, 1, "TournamentMenu", false, false, false, 1},
        {T::WinShown, M::VERSUS, 4, 1, "", false, false, false, 0},
        {T::WinShown, M::SURVIVAL, 1, 3, "", false, false, false, 0},
        {T::WinClaimed, M::VERSUS, 1, 1, "ChooseFighter", false, false, false, 0},
        {T::WinClaimed, M::SURVIVAL, 5, 3, "ChooseFighter", false, false, false, 0},
        {T::StoryWinExit, M::STORY, 1, 1, "StoryModeMenu", false, false, false, 0},
        // The pause screen.
        {T::PauseExit, M::TOURNAMENT, 1, 0, "MainMenu", false, false, true, 0},
        {T::PauseExit, M::STORY, 3, 0, "StoryModeMenu", false, false, false, 0},
        {T::PauseExit, M::SURVIVAL, 3, 2, "ChooseFighter", false, false, false, 0},  // nothing granted
        {T::PauseExit, M::VERSUS, 3, 0, "ChooseFighter", false, false, false, 0},
        {T::PauseExit, M::TOURNAMENT, 3, 0, "", false, true, false, 0},
        {T::PauseQuitConfirmed, M::TOURNAMENT, 3, 0, "TournamentMenu", false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.trigger)) + " " + ToString(c.mode) + " matches " +
                     std::to_string(c.matches) + " beaten " + std::to_string(c.beaten));
        LeavePlan p = PlanLeave(c.trigger, c.mode, c.matches, c.beaten);
        EXPECT_EQ(p.menu, c.menu);
        EXPECT_EQ(p.handOverToWin, c.handOver);
        EXPECT_EQ(p.askFirst, c.askFirst);
        EXPECT_EQ(p.modeToStory, c.toStory);
        EXPECT_EQ(p.matchResult, c.matchResult);
    }
}

namespace {
// A screen of each variant over a running battle, without its own logic.
BaseUIMenu* ScreenFor(LeaveVariant v) {
    const char* path = v == LeaveVariant::Pause ? GlobalInfo::UIPopupPause : GlobalInfo::UIPopupControl;
    return CanvasManager::Push(path);
}
}  // namespace

TEST_F(ResultTest, EachVariantUnloadsTheBattleOnceAndStartsOnceWhileItRuns) {
    struct Case {
        LeaveVariant variant;
        float before;       // game time before the unload (the lose effect)
        bool hudStaysOpen;  // the menu layer is not closed
    } cases[] = {
        {LeaveVariant::Lose, BattleLeave::kLoseEffectWait, true},
        {LeaveVariant::Win, 0, false},
        {LeaveVariant::StoryWin, 0, false},
        {LeaveVariant::Pause, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        BattleManager* m = Begin({0, 2}, {4, 5});
        ASSERT_TRUE(m);
        eng::Ref<BattleManager> battle = m;
        int unloads = 0;
        eng::SceneManager::sceneUnloaded.Add([&](eng::Scene*) { ++unloads; }, this);
        GameData::I()->GainBooster(BoosterType::KI, 1);
        GameData::I()->UseBooster(BoosterType::KI);
        BaseUIMenu* screen = ScreenFor(c.variant);
        ASSERT_NE(screen, nullptr);
        BattleLeave::I().Leave(c.variant, *screen, "ChooseFighter");
        EXPECT_TRUE(BattleLeave::Flag(c.variant));
        // A second start (a double tap, the back key) does nothing.
        BattleLeave::I().Leave(c.variant, *screen, "StoryModeMenu");
        if (c.before > 0) {
            Seconds(c.before - 0.1f);
            EXPECT_TRUE(battle) << "the battle stays for the lose effect";
        }
        ASSERT_TRUE(Until([] { return !eng::SceneManager::GetSceneByBuildIndex(1); }, 5));
        Frame(3);
        EXPECT_FALSE(battle);
        EXPECT_EQ(unloads, 1);
        EXPECT_FALSE(BattleLeave::Flag(c.variant));
        EXPECT_EQ(BattleLeave::LastMenu(), "ChooseFighter");
        EXPECT_EQ(Top()->UIIdentifier, "MainMenu");  // the fighter choice is not in the game yet
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
        bool hudOpen = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuBattle) != nullptr;
        EXPECT_EQ(hudOpen, c.hudStaysOpen);
        EXPECT_FALSE(GameData::I()->IsBoosterEnabled(BoosterType::KI));
        ASSERT_NE(eng::SceneManager::GetActiveScene(), nullptr);
        EXPECT_NE(eng::SceneManager::GetActiveScene()->buildIndex(), 1);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
        eng::SceneManager::sceneUnloaded.RemoveOwner(this);
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(ResultTest, AFlagIsClearedWhenItsScreenGoesAwayMidRoutine) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BaseUIMenu* screen = ScreenFor(LeaveVariant::Lose);
    BattleLeave::I().Leave(LeaveVariant::Lose, *screen, "ChooseFighter");
    EXPECT_TRUE(LosePopup::sIsUnloadScene);
    Seconds(1);
    screen->Pop();  // the routine stops at its next wait
    Frame(2);
    EXPECT_FALSE(LosePopup::sIsUnloadScene);
    // Flags are per class: a pause routine runs while a lose routine does.
    BaseUIMenu* other = ScreenFor(LeaveVariant::Lose);
    BattleLeave::I().Leave(LeaveVariant::Lose, *other, "ChooseFighter");
    BaseUIMenu* pause = ScreenFor(LeaveVariant::Pause);
    BattleLeave::I().Leave(LeaveVariant::Pause, *pause, "StoryModeMenu");
    EXPECT_TRUE(LosePopup::sIsUnloadScene);
    EXPECT_TRUE(Until([] { return !PausePopup::sIsUnloadScene; }, 2));
    EXPECT_EQ(BattleLeave::LastMenu(), "StoryModeMenu");
}

TEST_F(ResultTest, StraightIntoTheNextBattleKeepsTheBoostersAndOpensThePreBattleScreen) {
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::STORY);
    ASSERT_TRUE(m);
    GameData::I()->GainBooster(BoosterType::HP, 1);
    GameData::I()->UseBooster(BoosterType::HP);
    BaseUIMenu* screen = ScreenFor(LeaveVariant::StoryWin);
    BattleLeave::I().StraightToBattle(*screen);
    BattleLeave::I().StraightToBattle(*screen);
    EXPECT_TRUE(WinStoryPopup::sIsUnloadScene);
    ASSERT_TRUE(Until([] { return !WinStoryPopup::sIsUnloadScene; }, 2));
    EXPECT_FALSE(eng::SceneManager::GetSceneByBuildIndex(1));
    EXPECT_EQ(BattleLeave::LastMenu(), "PreBattle");
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuBattle));
    EXPECT_TRUE(GameData::I()->IsBoosterEnabled(BoosterType::HP));  // a replay keeps them
}
