// The road's screens one by one on the real start scene: the back key on each, the game-mode
// menu's choice and what it saves, the main menu's offers and its session count, the story
// map's nodes, paths, sections and stage card, and the rewarded-video question.
#include "MenuFixture.h"
#include "menus/AdsMessagePopup.h"
#include "modes/story/StoryModeMenu.h"
#include "modes/tournament/TournamentManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"

namespace {

// Drives the menus the way a player does: boots on a prepared save, opens screens, taps widgets by
// path or presses back, then compares the front screen, the widgets and GameData with the expected
// state. A test boots before it opens a screen, and the callback given to BootReturning edits the
// save for that boot. The main menu can raise a pack offer, so tests that pass through it close
// the offer before they go on. Selections held by a menu and values held by GameData are checked
// apart, since some are written only on a later step.
const char* kNode = "MapScroll/MapScrollContent/StoryMission_";

// Table-driven: a case opens its screen from a newly pushed main menu, presses back once and
// compares the front screen. The screen under test must be the front one when the press comes, so
// anything above it is cleared first.
TEST_F(MenuTest, TheBackKeyOnEachScreenOfTheRoad) {
    // Progress 3 unlocks nodes 0 to 3, so the stage card case can click mission 1.
    BootReturning({0, 2}, [](GameData& gd) { gd.SetStoryModeProgress(3); });
    // A case given {} for check holds an empty function, which would throw if called; the loop
    // tests it first.
    struct Case {
        const char* name;
        std::function<void()> open;  // from the main menu
        std::string front;           // the front screen after one press
        std::function<void()> check;
    } cases[] = {
        {"main menu: the quit question", [] {}, GlobalInfo::UIPopupMessage,
         [] {
             // The cast gives null if another popup is in front. ASSERT_NE then returns from this
             // lambda only, so the remaining cases still run.
             auto* ask = dynamic_cast<MessagePopup*>(CanvasManager::GetCurrentMenu());
             ASSERT_NE(ask, nullptr);
             EXPECT_EQ(ask->PopupTitleText->text(), "Quit Game");
             EXPECT_EQ(ask->ContentText->text(), "Do you want to exit game?");
             EXPECT_TRUE(ask->ButtonYes->gameObject()->activeSelf());
         }},
        {"quit question: No", [this] { Back(); }, GlobalInfo::UIMenuMain, {}},
        {"game-mode menu", [this] { Open(GlobalInfo::UIMenuGameMode); }, GlobalInfo::UIMenuMain, {}},
        {"fighter choice, first slot",
         [this] { Open(GlobalInfo::UIMenuChooseFighter); },
         GlobalInfo::UIMenuGameMode,
         {}},
        {"fighter choice, second slot: the pick is undone",
         [this] { Open<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter)->OnFightButtonClicked(); },
         GlobalInfo::UIMenuChooseFighter,
         [] { EXPECT_EQ(Screen<ChooseFighterMenu>(GlobalInfo::UIMenuChooseFighter)->CurrentIndex(), 0); }},
        {"story map, stage card open: the card closes",
         [this] { Open<StoryModeMenu>(GlobalInfo::UIMenuStoryMode, GameMode::STORY)->OnMapClicked(1); },
         GlobalInfo::UIMenuStoryMode,
         [] { EXPECT_FALSE(Screen<StoryModeMenu>(GlobalInfo::UIMenuStoryMode)->CardShown()); }},
        {"story map",
         [this] { Open(GlobalInfo::UIMenuStoryMode, GameMode::STORY); },
         GlobalInfo::UIMenuGameMode,
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both layers are emptied so that a case cannot inherit screens from the one before,
        // whatever that one left open.
        CanvasManager::PopAllLayer(eUILayer::Popup);
        CanvasManager::PopAllLayer(eUILayer::Menu);
        ASSERT_TRUE(CanvasManager::Push(GlobalInfo::UIMenuMain));
        Frames(1);
        // With the offer gone, the back press below meets the screen the case opened.
        ClosePackOffer(0.1f);
        c.open();
        Back();
        // A return to the main menu can raise the offer again, and FrontId would then name the
        // offer instead of the menu.
        if (c.front == std::string(GlobalInfo::UIMenuMain)) ClosePackOffer(0.1f);
        EXPECT_EQ(FrontId(), c.front);
        if (c.check) c.check();
    }
}

// The menu keeps its own selection while the player browses, and GameData takes it over on Next.
// The test therefore leaves once by Back and once by Next, and reads both places each time.
TEST_F(MenuTest, GameModeMenuShowsEachModeAndSavesTheChoiceOnlyOnNext) {
    BootReturning();
    auto* g = Open<GameModeMenu>(GlobalInfo::UIMenuGameMode, GameMode::STORY);
    ASSERT_NE(g, nullptr);
    // A fresh save's mode is STORY: no difficulty, a hidden reward.
    EXPECT_EQ(g->CurrentGameMode(), GameMode::STORY);
    EXPECT_EQ(g->ModeName->text(), "STORY MODE");
    EXPECT_FALSE(Shown(g->DifficultButton));
    EXPECT_EQ(g->ModeRewardText->text(), "x???");
    EXPECT_FALSE(g->ModeButton[0]->interactable) << "the selected mode's button";
    EXPECT_TRUE(g->ModeButtonImageOn[0]->gameObject()->activeSelf());

    // The selected mode's button is not interactable, so choosing another mode must free button 0
    // again.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Modes/ModeButton_1"));
    EXPECT_EQ(g->CurrentGameMode(), GameMode::VERSUS);
    EXPECT_TRUE(g->ModeButton[0]->interactable);
    EXPECT_EQ(g->ModeDescription->text(), GlobalInfo::I()->GetConfigGameMode(GameMode::VERSUS).Description);
    const auto& rewards = GlobalInfo::I()->GetConfigGameMode(GameMode::VERSUS).Rewards;
    // The fourth name repeats the first because the difficulty wraps after HARD.
    const char* names[] = {"EASY", "MEDIUM", "HARD", "EASY"};
    // The texts are read before the tap, so pass number press sees the state after that many taps:
    // pass 3 reads EASY and rewards[0]. The tap that ends pass 3 moves on once more, leaving
    // VERSUS at MEDIUM, which the checks after Back and Next rely on.
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        EXPECT_EQ(g->DifficultButtonText->text(), std::string("Difficulty: ") + names[press]);
        EXPECT_EQ(
            g->ModeRewardText->text(),
            std::string("x").append(std::to_string(rewards[static_cast<size_t>(press % 3)].CurrentAmount())));
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/DifficultButton"));
    }
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Modes/ModeButton_2"));  // SURVIVAL: its reward is hidden
    EXPECT_EQ(g->ModeRewardText->text(), "x???");
    EXPECT_TRUE(Shown(g->DifficultButton));

    // Back saves nothing, and the next visit shows the selection left.
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "BackButton"));
    // GameData still holds the values from before the visit, though the menu now stands on
    // SURVIVAL with VERSUS at MEDIUM.
    EXPECT_EQ(GameData::I()->CurrentGameMode(), GameMode::STORY);
    EXPECT_EQ(GameData::I()->GetDifficulty(GameMode::VERSUS), GameDifficult::EASY);
    ClosePackOffer(0.1f);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "StartButton"));
    ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuGameMode, 1));
    // The pointer from the first opening is used again, so this relies on the menu object
    // surviving its closing and being shown again.
    EXPECT_EQ(g->CurrentGameMode(), GameMode::SURVIVAL);
    EXPECT_EQ(g->CurrentDifficult(GameMode::VERSUS), GameDifficult::MEDIUM);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/NextButton"));
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuChooseFighter);
    EXPECT_EQ(GameData::I()->CurrentGameMode(), GameMode::SURVIVAL);
    // Next saves the VERSUS difficulty as well, although SURVIVAL is the mode selected.
    EXPECT_EQ(GameData::I()->GetDifficulty(GameMode::VERSUS), GameDifficult::MEDIUM);
}

// The difficulty button acts differently while a tournament runs: it raises a question, and Yes
// ends the tournament. Next is tapped afterwards to show that the menu follows the new state
// without being reopened.
TEST_F(MenuTest, DuringATournamentTheDifficultyAsksToQuitItFirst) {
    BootReturning();
    TournamentManager::I()->EnterTournament({0, 1});
    auto* g = Open<GameModeMenu>(GlobalInfo::UIMenuGameMode);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Modes/ModeButton_3"));
    // Read after the mode is chosen and before the press, so the press is the only thing that
    // could change it.
    GameDifficult before = g->CurrentDifficult(GameMode::TOURNAMENT);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/DifficultButton"));
    ASSERT_EQ(FrontId(), GlobalInfo::UIPopupMessage);
    EXPECT_EQ(g->CurrentDifficult(GameMode::TOURNAMENT), before) << "this press changes nothing";
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupMessage, "Panel/ButtonYes"));
    EXPECT_FALSE(TournamentManager::I()->IsInTournament());
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "Info/NextButton"));
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuChooseFighter) << "outside a tournament the team is chosen first";
}

// UpdateSpecialPack is called directly on rows of starting states, each giving the button shown,
// the packs owned and the buttons expected afterwards.
TEST_F(MenuTest, MainMenuOffersThePermanentPacksNotOwned) {
    BootReturning();
    auto* menu = Screen<MainMenu>(GlobalInfo::UIMenuMain);
    ASSERT_NE(menu, nullptr);
    GameIAP* iap = GameIAPManager::I();
    // The first three fields are the state before the update, the last two the result. With
    // nothing owned the button already shown stays; if its pack is owned the other takes its
    // place, as in {true, true, false}, which ends on diamond; with both owned neither is left.
    struct Case {
        bool goldShown, goldOwned, diamondOwned;
        bool gold, diamond;
    } cases[] = {
        {true, false, false, true, false}, {false, false, false, false, true},
        {true, true, false, false, true},  {false, false, true, true, false},
        {true, true, true, false, false},  {false, true, true, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goldShown << c.goldOwned << c.diamondOwned);
        iap->SetDoubleGold(c.goldOwned);
        iap->SetDoubleDiamond(c.diamondOwned);
        // Exactly one of the two buttons starts active, and this must be set before the update
        // because the result depends on which one it was. The last row leaves both packs owned for
        // the checks after the loop.
        menu->DoubleGoldButton->gameObject()->SetActive(c.goldShown);
        menu->DoubleDiamondButton->gameObject()->SetActive(!c.goldShown);
        menu->UpdateSpecialPack();
        EXPECT_EQ(menu->DoubleGoldButton->gameObject()->activeSelf(), c.gold);
        EXPECT_EQ(menu->DoubleDiamondButton->gameObject()->activeSelf(), c.diamond);
    }
    EXPECT_TRUE(menu->RemoveAds->gameObject()->activeSelf());
    AdsManager::I()->PurchaseRemoveAds();
    // The button is refreshed by this call, so it has to follow the purchase.
    menu->UpdateSpecialPack();
    EXPECT_FALSE(menu->RemoveAds->gameObject()->activeSelf());
    EXPECT_EQ(MainMenu::PacksOnOffer(),
              (std::vector<std::string>{GameIAP::StarterPack, GameIAP::UniversalPack}))
        << "a fresh player owns neither permanent pack";
}

// Leaves the main menu almost at once, lets time pass and expects the session event all the same;
// a second visit must not add another.
TEST_F(MenuTest, TheSessionIsCountedOnceEvenWhenTheMainMenuIsLeftAtOnce) {
    WriteReturningSave();
    // Booted in two steps so that the first pack offer is still there to be waited for and closed
    // by the test itself.
    Boot();
    // The pack offer of the first visit, closed at once.
    ASSERT_TRUE(WaitFor(GlobalInfo::UIPopupIAPPack, 1)) << FrontId();
    CanvasManager::PopAllLayer(eUILayer::Popup);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuMain, "StartButton"));  // within 0.1 s of the first showing
    EXPECT_EQ(Screen(GlobalInfo::UIMenuMain), nullptr);
    // Half a second gives a delayed count time to arrive; checking straight after the tap could
    // miss it.
    Run(0.5f);
    EXPECT_EQ(EventCount("game_session"), 1);
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuGameMode, "BackButton"));
    Run(0.5f);
    EXPECT_EQ(EventCount("game_session"), 1) << "once per run";
    // Two visits against one event show that the count does not follow the showings of the menu.
    EXPECT_EQ(Screen<MainMenu>(GlobalInfo::UIMenuMain)->VisitCount(), 2);
}

// The number of missions cleared, which is also the index of the next one, followed by how many
// paths are lit and how many sections are open, both counted from the start.
struct MapCase {
    int progress;
    int litPaths;
    int sections;
};
class StoryMap : public MenuTest, public ::testing::WithParamInterface<MapCase> {};

// Opens the map at the given progress and walks its nodes, paths and sections against the counts
// in MapCase, then taps the next mission and the one after it.
TEST_P(StoryMap, ReachedNodesAreColouredPathsLitSectionsOpenAndTheNextMissionMarked) {
    const MapCase c = GetParam();
    {
        BootReturning({0, 2}, [c](GameData& gd) {
            gd.SetStoryModeProgress(c.progress);
            // Ranks cycle through 0 to 3, so at progress 6 the missions get 0, 1, 2, 3, 0, 1 and
            // each star count occurs.
            for (int m = 0; m < c.progress; ++m) gd.SetStoryMissionRank(m, static_cast<uint8_t>(m % 4));
        });
        auto* map = Open<StoryModeMenu>(GlobalInfo::UIMenuStoryMode, GameMode::STORY);
        ASSERT_NE(map, nullptr);
        int n = static_cast<int>(GlobalInfo::I()->GetConfigStoryMode().Data.size());
        // The map has one node more than the table has missions. That last node, i == n, carries
        // the coming-soon text and is left out of the other checks.
        for (int i = 0; i <= n; ++i) {
            StoryModeMissionItem* node = map->StoryMission[static_cast<size_t>(i)].get();
            ASSERT_TRUE(node->gameObject()->activeSelf());
            if (i == n) {
                EXPECT_TRUE(node->CommingSoonText->gameObject()->activeSelf());
                continue;
            }
            // The node at progress itself is unlocked but not cleared, hence <= here and < for the
            // stars below.
            EXPECT_EQ(node->Unlocked(), i <= c.progress) << i;
            EXPECT_EQ(node->StarImageHolder->activeSelf(), i <= c.progress) << i;
            if (i < c.progress) {
                // Star j is grey once j reaches the rank: mission 2 has rank 2, so stars 0 and 1
                // are lit and star 2 is grey; mission 4 has rank 0 and all three are grey.
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(node->ProgressStarImage[static_cast<size_t>(j)]->grey, j >= i % 4);
            }
        }
        for (int k = 0; k < static_cast<int>(map->DotObjs.size()); ++k) {
            auto* dot = map->DotObjs[static_cast<size_t>(k)]->GetComponentInChildren<eng::ui::Image>();
            // White stands for a lit path. With litPaths 6, paths 0 to 5 must be white and the
            // later ones any other colour.
            EXPECT_EQ(dot->color == eng::Color::white(), k < c.litPaths) << "path " << k;
        }
        for (int s = 0; s < static_cast<int>(map->UnlockedMapImage.size()); ++s)
            EXPECT_EQ(map->UnlockedMapImage[static_cast<size_t>(s)]->activeSelf(), s < c.sections)
                << "section " << s;
        // The marker stands on the next mission.
        auto marker = map->CurrentMissionIndicatorObj->worldRect().center();
        auto node = eng::ui::RectOf(map->StoryMission[static_cast<size_t>(c.progress)]->gameObject())
                        ->worldRect()
                        .center();
        EXPECT_NEAR(marker.x, node.x, 1.f);
        EXPECT_NEAR(marker.y, node.y, 1.f);
        // A node ahead does nothing; the next mission opens its card with its reward.
        ASSERT_TRUE(Tap(GlobalInfo::UIMenuStoryMode, kNode + std::to_string(c.progress)));
        EXPECT_TRUE(map->CardShown());
        EXPECT_EQ(map->MapLevelText->text(), "STAGE " + std::to_string(c.progress + 1));
        const StoryModeMission& m =
            GlobalInfo::I()->GetConfigStoryMode().Data.at(static_cast<size_t>(c.progress));
        // RewardObject is indexed by the numeric value of the reward type.
        EXPECT_TRUE(map->RewardObject[static_cast<size_t>(m.Reward._Type)]->activeSelf());
        EXPECT_EQ(StoryModeMenu::CurrentMission()->MissionID, c.progress);
        // The card must be closed first, or CardShown would still be true from the tap above and
        // say nothing about the locked node.
        map->OnBack();
        map->OnMapClicked(c.progress + 1);
        EXPECT_FALSE(map->CardShown());
    }
}

// The names come out as Cleared0, Cleared6 and Cleared13. They must be unique, so a new case needs
// a progress of its own.
INSTANTIATE_TEST_SUITE_P(Progress, StoryMap,
                         ::testing::Values(MapCase{0, 0, 1}, MapCase{6, 6, 2}, MapCase{13, 13, 3}),
                         [](const auto& info) { return "Cleared" + std::to_string(info.param.progress); });

// Sets progress past a fighter mission without unlocking its fighter, then taps that node and
// declines the video question.
TEST_F(MenuTest, AClearedMissionWithItsFighterStillLockedOffersItForAVideoOverTheMap) {
    // A copy: the boot below replaces the object that holds the table.
    const std::vector<StoryModeMission> chain = GlobalInfo::I()->GetConfigStoryMode().Data;
    // Finds the first fighter reward in the table. -1 means none was found, and the assertion
    // stops the test before it serves as an index.
    int prize = -1;
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].Reward._Type == RewardType::CHARACTER) {
            prize = static_cast<int>(i);
            break;
        }
    ASSERT_GE(prize, 0) << "the story holds a fighter reward";
    // One past the prize mission makes that mission cleared.
    BootReturning({0, 2}, [prize](GameData& gd) { gd.SetStoryModeProgress(prize + 1); });
    auto* map = Open<StoryModeMenu>(GlobalInfo::UIMenuStoryMode, GameMode::STORY);
    // For a fighter reward the amount is the fighter's index, not a quantity.
    int fighter = chain[static_cast<size_t>(prize)].Reward.CurrentAmount();
    ASSERT_FALSE(GameData::I()->IsUnlockedFighter(fighter));
    EXPECT_TRUE(map->StoryMission[static_cast<size_t>(prize)]->UnclaimedNotice->activeSelf());
    ASSERT_TRUE(Tap(GlobalInfo::UIMenuStoryMode, kNode + std::to_string(prize)));
    EXPECT_TRUE(map->RewardObject[2]->activeSelf()) << "the cleared mission shows its locked fighter";
    auto* ask = dynamic_cast<AdsMessagePopup*>(CanvasManager::GetCurrentMenu());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->UILayer(), eUILayer::Popup);
    EXPECT_EQ(ask->PopupTitleText->text(), "ADS");
    EXPECT_NE(Screen(GlobalInfo::UIMenuStoryMode), nullptr) << "the question leaves the map open";
    Back();  // No
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuStoryMode);
    EXPECT_FALSE(GameData::I()->IsUnlockedFighter(fighter));
}

// Pushes the popup with four parameters and then with two. The counters show which callback ran:
// the third parameter belongs to No, the fourth to Yes.
TEST_F(MenuTest, TheVideoQuestionShowsTheRewardAndRunsTheChosenAction) {
    BootReturning();
    int no = 0, yes = 0;
    auto ask = [&](UIParams p) {
        return dynamic_cast<AdsMessagePopup*>(CanvasManager::Push(GlobalInfo::UIPopupAdsMessage, p));
    };
    auto* a = ask({std::string("ADS"), std::string("Watch Ads Video to x2 reward!"),
                   std::function<void()>([&] { ++no; }), std::function<void()>([&] { ++yes; })});
    ASSERT_NE(a, nullptr);
    Frames(1);
    EXPECT_TRUE(a->PopupTitleText->transform()->parent()->gameObject()->activeSelf());
    // The reward images are reached through their common holder, which stays hidden until
    // SetReward is given a type that has an image.
    eng::GameObject* holder = a->AdsRewardImage[0]->transform()->parent()->gameObject();
    EXPECT_FALSE(holder->activeSelf());
    struct Case {
        RewardType type;
        bool holder;
    } cases[] = {{RewardType::GOLD, true},
                 {RewardType::DIAMOND, true},
                 {RewardType::CHARACTER, true},
                 {RewardType::CUSTOM, false}};
    for (auto& c : cases) {
        a->SetReward(c.type, 3);
        EXPECT_EQ(holder->activeSelf(), c.holder);
        // A CUSTOM reward hides the holder, so the state of the images inside no longer matters.
        if (!c.holder) continue;
        for (size_t i = 0; i < a->AdsRewardImage.size(); ++i) {
            // Images are indexed by reward type, and just the matching one may be active.
            EXPECT_EQ(a->AdsRewardImage[i]->gameObject()->activeSelf(),
                      static_cast<int>(i) == static_cast<int>(c.type));
        }
    }
    // Back counts as No, so its callback runs once and Yes stays at zero.
    Back();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    a = ask({std::string("A"), std::string("text")});  // too short: the question form all the same
    Frames(1);
    EXPECT_FALSE(a->PopupTitleText->transform()->parent()->gameObject()->activeSelf());
    // This popup was given no callbacks: Yes must still close it, and the earlier popup's action
    // must not run.
    ASSERT_TRUE(Tap(GlobalInfo::UIPopupAdsMessage, "Panel/ButtonYes"));
    EXPECT_EQ(Screen(GlobalInfo::UIPopupAdsMessage), nullptr);
    EXPECT_EQ(yes, 0);
}

}  // namespace
