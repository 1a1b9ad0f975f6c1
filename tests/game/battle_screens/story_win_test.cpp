// The story win screen over a real won mission: stars from the team left standing, the teams
// with their fallen fighters, the first-clear reward offered by kind and granted only once, the
// progress and best stars saved, and the ways on: back to the map, replay, the next mission (the
// map after the last), the video question before them while a reward is on offer.
#include "ResultFixture.h"
#include "foundation/progress/GameData.h"
#include "menus/AdsMessagePopup.h"
#include "modes/popups/MessagePopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"

namespace {
// Plays story missions through to a win and checks the win screen that follows, up to the return
// to the menus or the way into the next battle. The WinMission helpers run the battle and hand
// back the popup; the tests read it, tap its buttons and wait for the leaving to finish. Gold,
// progress and star ranks sit in the GameData singleton and the mission in StoryModeMenu, so a
// test about rewards sets the progress before it wins. A test that wins more than once also
// empties the Menu layer between battles.
class StoryWinTest : public ResultTest {
protected:
    // Mission `id` won with the player's fighters at `hpShare` of their HP.
    WinStoryPopup* WinMission(int id, float hpShare = 1) {
        const StoryModeMission* mission = StoryMissions::Mission(id);
        if (!mission) return nullptr;
        return WinMission(*mission, hpShare);
    }
    WinStoryPopup* WinMission(const StoryModeMission& mission, float hpShare = 1) {
        // The address is handed over, so the tests that pass an edited local copy keep it in scope
        // until the battle has been left.
        StoryModeMenu::SetCurrentMission(&mission);
        BattleManager* m =
            Begin({0, 2}, {mission.CharacterIds.at(0), mission.CharacterIds.at(1)}, GameMode::STORY);
        // Null here, as for an unknown id, means no screen to test, so callers assert on the
        // result before using it.
        if (!m) return nullptr;
        // The HP has to change after Begin has filled the list and before the enemy falls, since
        // the stars are judged on the team as it stands at the win. Empty slots are skipped, and
        // the cast drops the fraction: a tenth of 1005 HP leaves 100.
        for (auto& f : m->PlayerInfo->CharacterList)
            if (f) f->SetHP(static_cast<int>(static_cast<float>(f->maxHP) * hpShare));
        BeatTeam(*m->NPCInfo);
        return WaitFor<WinStoryPopup>();
    }
    // A grey star is one not earned, so with three images a two-star win counts 1 here.
    static int Greyed(const WinStoryPopup* w) {
        int n = 0;
        for (auto& s : w->StoryRankImage) n += s->grey ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(StoryWinTest, StarsAndTeamsShowHowTheMissionWasWon) {
    struct Case {
        float hpShare;
        int stars;
    } cases[] = {{1.f, 3}, {0.1f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpShare);
        // Mission ids start at 0 while the title counts from 1, hence id 2 and "MISSION 3
        // CLEARED".
        WinStoryPopup* w = WinMission(2, c.hpShare);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mMissionStar, c.stars);
        EXPECT_EQ(Greyed(w), 3 - c.stars);
        EXPECT_EQ(w->MissionText->text(), "MISSION 3 CLEARED");
        // Slots 0 and 1 are the player's fighters, 2 and 3 the enemy's. A fighter left with a
        // tenth of its HP costs a star but still stands, so its slot shows neither the dead icon
        // nor grey in both cases.
        for (size_t s = 0; s < 4; ++s) {
            bool enemy = s >= 2;
            EXPECT_TRUE(w->CharacterAvatarObj[s]->activeSelf()) << s;
            EXPECT_EQ(w->DeadIcon[s]->activeSelf(), enemy) << s;
            EXPECT_EQ(w->HeroImage[s]->grey, enemy) << s;
            EXPECT_TRUE(w->HeroImage[s]->sprite) << s;
        }
        ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
        // The old battle must be gone before the next pass begins a new one.
        ASSERT_TRUE(Until(BackInTheMenus, 5));
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(StoryWinTest, TheFirstClearRewardIsGrantedOnlyOnce) {
    GameData* game = GameData::I();
    const StoryModeMission* mission = StoryMissions::Mission(4);
    ASSERT_TRUE(mission && mission->Reward._Type == RewardType::GOLD);
    // Read from the mission table, so the sums below hold when the reward is retuned.
    int reward = mission->Reward.CurrentAmount();
    // Progress equal to the mission's id makes it the next one to clear, so this win is a first
    // clear and moves progress from 4 to 5.
    game->SetStoryModeProgress(4);
    int gold = game->GetSoftCurrency();

    WinStoryPopup* w = WinMission(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentOffer(), WinStoryPopup::Offer::Currency);
    EXPECT_EQ(w->TextExitButton->text(), "CLAIM");
    EXPECT_EQ(w->TextAdsButton->text(), "DOUBLE");
    EXPECT_TRUE(w->RewardArea[0]->activeSelf() && w->RewardArea[1]->activeSelf());
    // Gold is kind 0 and each area holds three kinds: slot 0 is the single reward, slot 0 + 3 = 3
    // the doubled one.
    EXPECT_TRUE(w->RewardTypeObject[0]->activeSelf() && w->RewardTypeObject[3]->activeSelf());
    EXPECT_EQ(w->RewardAmount[0]->text(), std::to_string(reward));
    EXPECT_EQ(w->RewardAmount[3]->text(), std::to_string(2 * reward));
    // Claimed with the first tap; the later taps and the back key grant nothing more.
    ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
    w->ExitButton->Click();
    w->AdsButton->Click();
    HoldBack();
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    EXPECT_EQ(BattleLeave::LastMenu(), "StoryModeMenu");
    EXPECT_EQ(game->GetStoryModeProgress(), 5);
    EXPECT_EQ(game->GetStoryMissionRank(4), 3);
    CanvasManager::PopAllLayer(eUILayer::Menu);

    // Played again, and won with fewer stars: no reward, only the way out, the best stars kept.
    w = WinMission(4, 0.1f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentOffer(), WinStoryPopup::Offer::None);
    EXPECT_EQ(w->TextExitButton->text(), "EXIT");
    EXPECT_FALSE(Shown(w->AdsButton.get()));
    EXPECT_FALSE(w->RewardArea[0]->activeSelf() || w->RewardArea[1]->activeSelf());
    ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
    EXPECT_EQ(game->GetStoryMissionRank(4), 3);
    // Still 5: winning a mission already passed does not advance the story.
    EXPECT_EQ(game->GetStoryModeProgress(), 5);
}

TEST_F(StoryWinTest, AFighterRewardIsClaimedBeforeMissionTenAndOnlyByVideoFromThere) {
    struct Case {
        int missionId;
        WinStoryPopup::Offer offer;
        const char* exitLabel;
        bool adsButton;
        bool unlockedOnExit;
    } cases[] = {{9, WinStoryPopup::Offer::Fighter, "CLAIM", false, true},
                 {19, WinStoryPopup::Offer::FighterByVideo, "EXIT", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missionId);
        StoryModeMission mission = *StoryMissions::Mission(c.missionId);
        ASSERT_EQ(mission.Reward._Type, RewardType::CHARACTER);
        // For a fighter reward the amount field carries the fighter's id, not a quantity.
        int fighter = mission.Reward.OriginAmount();
        // Were the fighter already unlocked, the check after the exit would prove nothing.
        ASSERT_FALSE(GameData::I()->IsUnlockedFighter(fighter));
        GameData::I()->SetStoryModeProgress(c.missionId);
        WinStoryPopup* w = WinMission(mission);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CurrentOffer(), c.offer);
        EXPECT_EQ(w->TextExitButton->text(), c.exitLabel);
        EXPECT_EQ(Shown(w->AdsButton.get()), c.adsButton);
        if (c.adsButton) {
            EXPECT_EQ(w->TextAdsButton->text(), "CLAIM");
        }
        // Fighters are kind 2, so the plain claim shows slot 2 and the video offer slot 2 + 3 = 5.
        size_t j = 2 + (c.offer == WinStoryPopup::Offer::FighterByVideo ? 3 : 0);
        EXPECT_TRUE(w->RewardTypeObject[j]->activeSelf());
        ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
        ASSERT_TRUE(Until(BackInTheMenus, 5));
        EXPECT_EQ(GameData::I()->IsUnlockedFighter(fighter), c.unlockedOnExit);
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(StoryWinTest, ACustomRewardKeepsTheWayOut) {
    StoryModeMission mission = *StoryMissions::Mission(3);
    // Only the local copy gets this reward; the shared mission table stays as it is for other
    // tests.
    mission.Reward = RewardData(RewardType::CUSTOM, 2);
    GameData::I()->SetStoryModeProgress(3);
    WinStoryPopup* w = WinMission(mission);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    // None of the six slots stands for this kind, yet the screen must open and its exit must work.
    for (auto& o : w->RewardTypeObject) EXPECT_FALSE(o->activeSelf());
    ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
    ASSERT_TRUE(Until(BackInTheMenus, 5));
}

TEST_F(StoryWinTest, NextAndReplayGoStraightIntoTheNextBattleAfterTheRewardQuestion) {
    GameData* game = GameData::I();
    game->SetStoryModeProgress(6);
    int gold = game->GetSoftCurrency();
    WinStoryPopup* w = WinMission(6);
    ASSERT_NE(w, nullptr);
    int reward = StoryMissions::Mission(6)->Reward.CurrentAmount();
    // With a reward unclaimed, Next asks first instead of leaving.
    ASSERT_TRUE(Tap(w->NextButton->gameObject()));
    auto* ask = dynamic_cast<AdsMessagePopup*>(Top());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->PopupTitleText->text(), "ADS");
    EXPECT_EQ(ask->ContentText->text(), "Watch Ads Video to x2 reward!");
    EXPECT_TRUE(ask->AdsRewardImage[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupWinStory),
              w);  // the question keeps it open
    // Yes without a video: the notice, and the question is answered.
    ASSERT_TRUE(Tap(ask->ButtonYes->gameObject()));
    auto* msg = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->PopupTitleText->text(), "No Reward Ads");
    ASSERT_TRUE(Tap(msg->ButtonOk->gameObject()));
    EXPECT_EQ(Top(), w);
    // A video that could not be shown pays neither the double nor the single reward.
    EXPECT_EQ(game->GetSoftCurrency(), gold);
    // Asked again, No claims the single reward and goes on to mission 7.
    ASSERT_TRUE(Tap(w->NextButton->gameObject()));
    ask = dynamic_cast<AdsMessagePopup*>(Top());
    ASSERT_NE(ask, nullptr);
    HoldBack();  // the back key answers No
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
    EXPECT_TRUE(w->Leaving());
    // Leaving runs over several frames, so the menu and the next mission are read once the flag
    // has dropped.
    ASSERT_TRUE(Until([] { return !WinStoryPopup::sIsUnloadScene; }, 5));
    EXPECT_EQ(BattleLeave::LastMenu(), "PreBattle");
    ASSERT_NE(StoryModeMenu::CurrentMission(), nullptr);
    EXPECT_EQ(StoryModeMenu::CurrentMission()->MissionID, 7);
    const auto& next = StoryMissions::Mission(7)->CharacterIds;
    // The enemy team must already be that of mission 7, or the next battle would repeat the old
    // opponents.
    EXPECT_EQ(GameManager::P2FighterID[0], next[0]);
    EXPECT_EQ(GameManager::P2FighterID[1], next[1]);
    EXPECT_EQ(game->GetStoryModeProgress(), 7);

    // Replay of a cleared mission: no question, the same mission again.
    CanvasManager::PopAllLayer(eUILayer::Menu);
    // This puts mission 6 back as the current one while progress stays at 7, so it counts as
    // cleared.
    w = WinMission(6);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Tap(w->ReplayButton->gameObject()));
    EXPECT_EQ(dynamic_cast<AdsMessagePopup*>(Top()), nullptr);
    ASSERT_TRUE(Until(
        [] { return !WinStoryPopup::sIsUnloadScene && !eng::SceneManager::GetSceneByBuildIndex(1); }, 5));
    EXPECT_EQ(StoryModeMenu::CurrentMission()->MissionID, 6);
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
}

TEST_F(StoryWinTest, TheLastMissionsNextGoesBackToTheMap) {
    // Ids follow the chain from 0, so a chain of 30 missions ends at id 29.
    int last = static_cast<int>(StoryMissions::Chain().size()) - 1;
    GameData::I()->SetStoryModeProgress(last);
    // Progress equal to the id would otherwise make this a first clear, and Next would open the
    // question instead of leaving.
    GameData::I()->SetStoryMissionRank(last, 1);  // cleared before: no reward question
    WinStoryPopup* w = WinMission(last);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Tap(w->NextButton->gameObject()));
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    // No mission follows, so the way on is the map and not "PreBattle".
    EXPECT_EQ(BattleLeave::LastMenu(), "StoryModeMenu");
}
