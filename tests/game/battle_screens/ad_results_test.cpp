// The result screens and the booster popup with the offline ad network: a watched video
// revives the team once, one closed early resumes the countdown where it stood; a doubled win
// reward is granted twice the amount once and no interstitial follows it, while a single claim
// leaves through one; a watched video wins boosters, one closed early wins none.
#include "ResultFixture.h"
#include "battle_screens/BoosterPopup.h"
#include "foundation/progress/GameData.h"
#include "foundation/ui/RewardPopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"

using eng::sdk::AdKind;

// Plays battles to their result screens, and opens the booster popup, to check what a rewarded
// video gives when it is watched and when it is closed early. Each test loops over a small table
// of cases, and InstallAds decides per pass how the video will end. The loop passes share one
// GameData, so a test either compares against values read at the start of the pass or resets the
// data first. Every pass destroys its GameAds and runs a frame before the next one installs its
// own, and the battle tests also empty the menu layer.
TEST_F(ResultTest, AWatchedVideoRevivesTheTeamOnceAndOneClosedEarlyResumesTheCountdown) {
    struct Case {
        bool watched;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched ? "watched" : "closed early");
        InstallAds(c.watched);
        BattleManager* m = Begin({0, 2}, {4, 5});
        ASSERT_TRUE(m);
        eng::Ref<BattleManager> battle = m;
        BeatTeam(*m->PlayerInfo);
        LosePopup* lose = WaitFor<LosePopup>();
        ASSERT_NE(lose, nullptr);
        // Let the countdown run for a second first, so that the time kept here differs from a full
        // countdown and a restart can be told from a resume.
        Seconds(1);
        float left = lose->mRemainTime;
        ASSERT_TRUE(Tap(lose->ButtonReborn->gameObject()));
        EXPECT_TRUE(lose->WaitingForVideo());
        EXPECT_FALSE(lose->CountingDown());  // the countdown stands still during the video
        EXPECT_TRUE(Showing(AdKind::Rewarded));
        ASSERT_TRUE(Until([&] { return !lose->WaitingForVideo(); }, 5));
        if (c.watched) {
            EXPECT_FALSE(lose->gameObject()->activeSelf());
            // The revive is spent as soon as the video has paid out, before the fight starts
            // again.
            EXPECT_FALSE(battle->CanReborn());
            ASSERT_TRUE(Until([&] { return battle->FightStarted(); }, 5));
            Seconds(1);
            BeatTeam(*battle->PlayerInfo);
            ASSERT_EQ(WaitFor<LosePopup>(), lose);
            EXPECT_FALSE(Shown(lose->ButtonReborn.get()));  // once a battle: it leaves at once
            EXPECT_TRUE(LosePopup::sIsUnloadScene);
        } else {
            EXPECT_TRUE(lose->CountingDown());
            // Two steps of tolerance cover the frames around the closing of the video. A countdown
            // started afresh would be about a second above this value.
            EXPECT_NEAR(lose->mRemainTime, left, 2 * kDt);
            EXPECT_TRUE(battle->CanReborn());
            ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));  // the way out comes back
        }
        // No exit button is tapped in either case: the screen has to lead back to the menus by
        // itself.
        ASSERT_TRUE(Until(BackInTheMenus, 12));
        eng::Destroy(eng::FindObjectOfType<GameAds>()->gameObject());
        Frame();
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(ResultTest, ADoubledRewardIsGrantedOnceAndNoInterstitialFollowsIt) {
    struct Case {
        bool story;
        bool doubled;
        // The two story cases need different missions, since each must still have rank 0 when its
        // pass begins and the earlier pass has won its own.
        int mission;  // first cleared on this case
    } cases[] = {{false, true, -1}, {false, false, -1}, {true, true, 2}, {true, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.story ? "story " : "") + (c.doubled ? "doubled" : "single"));
        GameAds* ads = InstallAds(true);
        GameData* game = GameData::I();
        // Gold won in earlier passes stays, so the final check is on the difference from this
        // amount.
        int gold = game->GetSoftCurrency();
        int reward = 0;
        int interstitials = 0;
        // The handler writes to a local of this pass, so it has to be removed before the pass
        // ends.
        network->OnInterstitialHidden.Add([&](const std::string&) { ++interstitials; }, this);
        if (c.story) {
            const StoryModeMission* mission = StoryMissions::Mission(c.mission);
            // The final check counts soft currency, so only a mission that pays gold fits here.
            ASSERT_EQ(mission->Reward._Type, RewardType::GOLD);
            ASSERT_EQ(game->GetStoryMissionRank(c.mission), 0);
            reward = mission->Reward.CurrentAmount();
            game->SetStoryModeProgress(c.mission);
            StoryModeMenu::SetCurrentMission(mission);
            BattleManager* m =
                Begin({0, 2}, {mission->CharacterIds[0], mission->CharacterIds[1]}, GameMode::STORY);
            ASSERT_TRUE(m);
            BeatTeam(*m->NPCInfo);
            WinStoryPopup* w = WaitFor<WinStoryPopup>();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(Tap((c.doubled ? w->AdsButton : w->ExitButton)->gameObject()));
            // Whichever button was tapped first, a further click on either one must not add a
            // second claim.
            w->ExitButton->Click();
            w->AdsButton->Click();
        } else {
            BattleManager* m = Begin({0, 2}, {4, 5});
            ASSERT_TRUE(m);
            BeatTeam(*m->NPCInfo);
            WinPopup* win = WaitFor<WinPopup>();
            ASSERT_NE(win, nullptr);
            // Read the amount from the popup before claiming, as this mode has no mission record
            // to take it from.
            reward = win->mRewardAmount;
            ASSERT_TRUE(Tap((c.doubled ? win->ButtonAds : win->ButtonNormal)->gameObject()));
            // Taps during the video or under the reward popup claim nothing more.
            win->ButtonNormal->Click();
            win->ButtonAds->Click();
            ASSERT_TRUE(Until([] { return dynamic_cast<RewardPopup*>(Top()) != nullptr; }, 5));
            win->ButtonNormal->Click();
            ASSERT_TRUE(Tap(dynamic_cast<RewardPopup*>(Top())->CloseButton->gameObject()));
        }
        bool sawInterstitial = false;
        ASSERT_TRUE(Until(
            [&] {
                // The interstitial can come and go before the menus are back, so seeing it once is
                // remembered across polls. Waiting until no ad is showing lets its hidden event be
                // counted before the checks.
                sawInterstitial = sawInterstitial || Showing(AdKind::Interstitial);
                return BackInTheMenus() && !network->Showing();
            },
            10));
        // With 500 gold and a reward of 100, a doubled claim must end at 700 and a single one at
        // 600. Any extra claim breaks the equality.
        EXPECT_EQ(game->GetSoftCurrency(), gold + (c.doubled ? 2 : 1) * reward);
        EXPECT_EQ(sawInterstitial, !c.doubled);
        EXPECT_EQ(interstitials, c.doubled ? 0 : 1);
        EXPECT_EQ(ads->GetRewardAdsViewNumber(), c.doubled ? 1 : 0);
        network->OnInterstitialHidden.RemoveOwner(this);
        eng::Destroy(ads->gameObject());
        Frame();
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(ResultTest, AWatchedVideoWinsThreeBoostersAndUsesOne) {
    struct Case {
        bool watched;
        std::string remain, caption;
        int stock;
    } cases[] = {{true, "Remain:2", "Enabled", 2}, {false, "Remain:0", "Watch Ads For Free Booster", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        InstallAds(c.watched);
        // The first case ends with two boosters in stock and one enabled. Both the saved data and
        // the current boosters are reset so that the second case starts from nothing.
        GameData::I()->SetData("{}");
        GameData::I()->ResetCurrentBooster();
        auto* p = dynamic_cast<BoosterPopup*>(CanvasManager::Push(GlobalInfo::UIPopupBooster));
        ASSERT_NE(p, nullptr);
        // Row 1 is the HP booster, the type whose stock and state are read below.
        ASSERT_TRUE(Tap(p->UseButton[1]->gameObject()));
        EXPECT_TRUE(Showing(AdKind::Rewarded));
        ASSERT_TRUE(Until([&] { return !network->Showing(); }, 5));
        Frame(2);
        EXPECT_EQ(p->RemainText[1]->text(), c.remain);
        EXPECT_EQ(p->ButtonText[1]->text(), c.caption);
        // A watched video adds three and one is used at once, so 0 + 3 - 1 leaves 2. A video
        // closed early leaves 0 and enables nothing.
        EXPECT_EQ(GameData::I()->GetBoosterNum(BoosterType::HP), c.stock);
        EXPECT_EQ(GameData::I()->IsBoosterEnabled(BoosterType::HP), c.watched);
        p->Pop();
        eng::Destroy(eng::FindObjectOfType<GameAds>()->gameObject());
        Frame();
    }
}
