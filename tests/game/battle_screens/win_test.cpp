// The win screen: the survival gold formula, the reward of the mode and difficulty granted once
// however often its buttons are tapped, a reward of nothing or a fighter claimed by itself, a
// tournament win reported once without a reward, and what follows the reward: the rate prompt
// or the trial-fighter promo.
#include "ResultFixture.h"
#include "foundation/progress/GameData.h"
#include "foundation/ui/RewardPopup.h"
#include "modes/popups/MessagePopup.h"
#include "modes/tournament/TournamentManager.h"

// Half the reward, rounded down, is the unit: 50 for a reward of 100. One beaten team pays 50 and
// each enemy down adds 25, so {100, 1, 1} gives 75. Two teams pay 200 and each enemy down adds
// 100, so {100, 2, 2} gives 400. With no team beaten only the downed enemies pay, 25 each.
TEST(WinRewards, SurvivalGoldByTeamsBeatenAndEnemiesDown) {
    struct Case {
        int reward, defeats, dead, gold;
    } cases[] = {
        {100, 1, 0, 50},
        {100, 1, 1, 75},
        {100, 2, 1, 300},
        {100, 2, 0, 200},
        {100, 2, 2, 400},
        {100, 3, 0, 400},
        {100, 4, 1, 600},
        {100, 0, 0, 0},
        {100, 0, 1, 25},
        {100, 0, 2, 50},
        {101, 1, 1, 75},  // b = 101 / 2 = 50 (integer), then 50 +
                          // ceil(25)
        {35, 1, 1, 26},   // b = 17, 17 + ceil(8.5)
        {300, 5, 0, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " " + std::to_string(c.defeats) + " " +
                     std::to_string(c.dead));
        EXPECT_EQ(WinPopup::SurvivalGold(c.reward, c.defeats, c.dead), c.gold);
    }
}

namespace {
class WinTest : public ResultTest {
protected:
    // Plays a battle to its win by beating the computer's team, then waits for the screen. Returns
    // null when the battle does not begin, so callers assert on the pointer before using it.
    WinPopup* Win(GameMode mode = GameMode::VERSUS) {
        BattleManager* m = Begin({0, 2}, {4, 5}, mode);
        if (!m) return nullptr;
        battle = m;
        BeatTeam(*m->NPCInfo);
        return WaitFor<WinPopup>();
    }
    // Returns a reference into the shared config, not a copy, so a test can read the reward or
    // replace it before a battle. The entry is picked by the mode's current difficulty, and at()
    // throws if the list has no such entry.
    static RewardData& RewardOf(GameMode mode) {
        auto& rewards = GlobalInfo::I()->GetConfigGameMode(mode).Rewards;
        return rewards.at(static_cast<size_t>(GameData::I()->GetDifficulty(mode)));
    }
    eng::Ref<BattleManager> battle;
};
}  // namespace

TEST_F(WinTest, TheRewardIsClaimedOnceHoweverOftenItsButtonsAreTapped) {
    WinPopup* win = Win();
    ASSERT_NE(win, nullptr);
    GameData* game = GameData::I();
    // Read after the win but before any claim, so the later comparisons measure the claim alone.
    int gold = game->GetSoftCurrency();
    int reward = RewardOf(GameMode::VERSUS).CurrentAmount();
    // A reward of zero would make the gold checks below pass however often it was granted.
    ASSERT_GT(reward, 0);
    EXPECT_EQ(win->mRewardAmount, reward);
    EXPECT_EQ(win->NormalRewardText->text(), std::string("x").append(std::to_string(reward)));
    EXPECT_EQ(win->AdsRewardText->text(), std::string("x").append(std::to_string(2 * reward)));
    EXPECT_EQ(win->ContentText->text(), "You can watch Video Ads to x2 reward!");
    EXPECT_TRUE(Shown(win->ButtonAds.get()));
    ASSERT_TRUE(Tap(win->ButtonNormal->gameObject()));
    auto* popup = dynamic_cast<RewardPopup*>(Top());
    ASSERT_NE(popup, nullptr);
    // The screen under the reward popup still has live buttons: none grants again.
    for (int i = 0; i < 3; ++i) {
        // Clicked directly because the reward popup now lies on top. Three rounds of three calls
        // must leave the gold at one reward.
        win->ButtonNormal->Click();
        win->ButtonAds->Click();
        win->HandleSafeChoice();
    }
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
    // Claiming alone does not start the leave; closing the reward popup does.
    EXPECT_FALSE(WinPopup::sIsUnloadScene);
    ASSERT_TRUE(Tap(popup->CloseButton->gameObject()));  // closing it leaves
    // One more click while the leave is under way; the gold is compared again once the menus are
    // back.
    win->ButtonNormal->Click();
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    EXPECT_EQ(BattleLeave::LastMenu(), "ChooseFighter");
    EXPECT_EQ(game->GetSoftCurrency(), gold + reward);
    EXPECT_FALSE(win->gameObject()->activeSelf());
}

TEST_F(WinTest, WithoutAVideoTheDoubleSaysSoAndBothClaimsStay) {
    WinPopup* win = Win();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Tap(win->ButtonAds->gameObject()));
    auto* msg = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(
        msg->ContentText->text(),
        "There is no reward ads available right now. Please check your internet connection or return late!");
    // A video that could not be shown must not use up the single claim, or the player would leave
    // with nothing.
    EXPECT_FALSE(win->Claimed());
    // The message has to be closed first, so that the back key reaches the win screen under it.
    ASSERT_TRUE(Tap(msg->ButtonOk->gameObject()));
    HoldBack();  // the back key claims the normal reward
    EXPECT_TRUE(win->Claimed());
    EXPECT_NE(dynamic_cast<RewardPopup*>(Top()), nullptr);
}

TEST_F(WinTest, NothingToGiveOrAFighterIsClaimedByItself) {
    struct Case {
        // The type decides what amount means: a sum for GOLD, a fighter's id for CHARACTER.
        RewardType type;
        int amount;
        std::string content;
        bool unlocks;
    } cases[] = {
        {RewardType::GOLD, 0, "You have already claimed this reward!", false},
        {RewardType::CHARACTER, 7, "You unlock a character!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        GameData* game = GameData::I();
        // Fighter 7 must still be locked here, otherwise the unlock check after the win would
        // prove nothing.
        ASSERT_FALSE(c.unlocks && game->IsUnlockedFighter(c.amount));
        int gold = game->GetSoftCurrency();
        // Set before the battle begins so that the win screen finds this row's reward in the
        // config.
        RewardOf(GameMode::VERSUS) = RewardData(c.type, c.amount);
        BattleManager* m = Begin({0, 2}, {4, 5});
        ASSERT_TRUE(m);
        BeatTeam(*m->NPCInfo);
        BattleMenu* hud = BattleMenu::Current();
        // This screen closes as soon as it opens, so the test waits for the HUD to name a result
        // instead of waiting for a visible screen.
        ASSERT_TRUE(Until([&] { return !hud->LastResultScreen().empty(); }));
        // The true argument includes inactive objects, which is needed because the screen is
        // already hidden.
        auto* win = CanvasManager::LayerRoot(eUILayer::Popup)->GetComponentInChildren<WinPopup>(true);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->ContentText->text(), c.content);
        EXPECT_FALSE(win->gameObject()->activeSelf());  // closed at once
        EXPECT_FALSE(Shown(win->ButtonAds.get()));
        if (c.unlocks) {
            EXPECT_TRUE(game->IsUnlockedFighter(c.amount));
            auto* popup = dynamic_cast<RewardPopup*>(Top());
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(Tap(popup->CloseButton->gameObject()));
        } else {
            EXPECT_EQ(win->NormalRewardText->text(), "x0");
        }
        ASSERT_TRUE(Until(BackInTheMenus, 5));
        // Neither row pays gold; in particular the id 7 must not be added as an amount.
        EXPECT_EQ(game->GetSoftCurrency(), gold);
        // Clears the menus opened by the return before the next row starts its battle.
        CanvasManager::PopAllLayer(eUILayer::Menu);
    }
}

TEST_F(WinTest, ATournamentWinIsReportedOnceAndGoesBackWithoutAReward) {
    TournamentManager* cup = TournamentManager::I();
    cup->SetData("");
    cup->EnterTournament({0, 2});
    int gold = GameData::I()->GetSoftCurrency();
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::TOURNAMENT);
    ASSERT_TRUE(m);
    BeatTeam(*m->NPCInfo);
    // No win screen appears in this mode, so the start of the leave is the sign to wait for.
    ASSERT_TRUE(Until([] { return WinPopup::sIsUnloadScene; }, 10));
    EXPECT_EQ(cup->CurrentRound(), 1);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupWin), nullptr);
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    EXPECT_EQ(BattleLeave::LastMenu(), "TournamentMenu");
    // Checked a second time after the leave, since a repeated report would have moved the round
    // past 1.
    EXPECT_EQ(cup->CurrentRound(), 1);
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold);
}

TEST_F(WinTest, AfterTheRewardARatingOnTheThirdSixthAndNinthWinElseThePromo) {
    // The 12 row shows that not every multiple of three asks, and the 0 row that no wins do not
    // count as one. A player who has already rated is not asked at 3 either.
    struct Case {
        int wins;
        bool rated;
        int ratings;
    } cases[] = {{3, false, 1}, {6, false, 1}, {9, false, 1}, {12, false, 0},
                 {4, false, 0}, {3, true, 0},  {0, false, 0}};
    GameManager::P1FighterID = {0, 2};  // owned fighters: the promo offers nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + (c.rated ? " rated" : ""));
        GameData* game = GameData::I();
        // Starts each row from a fresh save, so the wins added next are the whole count.
        game->SetData("{}");
        for (int i = 0; i < c.wins; ++i) game->WinBattle();
        game->SetRateStatus(c.rated);
        popups = RecordingPopups{};
        WinPopup::RateOrPromo();
        EXPECT_EQ(popups.ratings, c.ratings);
        EXPECT_TRUE(popups.fighterOffers.empty() && popups.packOffers.empty());
    }
}

TEST_F(WinTest, ThePromoOffersTheTrialFightersPackOrTheFighter) {
    auto& table = ConfigDataManager::configFighter;
    ASSERT_TRUE(table);
    // Two locked fighters: one sold for gold, diamonds or videos, one for real money.
    int sold = -1, money = -1;
    // Takes the first locked fighter of each kind from the table, so the rows do not depend on
    // fixed ids.
    for (auto& r : table->records) {
        if (GameData::I()->IsUnlockedFighter(r.id)) continue;
        if (sold < 0 && static_cast<int>(r.price_type) < 3) sold = r.id;
        if (money < 0 && r.price_type == CurrencyType::REAL_MONEY) money = r.id;
    }
    ASSERT_TRUE(sold >= 0 && money >= 0);
    // In packHolding, -1 means no pack holds a fighter. In the last row the first fighter would be
    // offered if alone, as in the third row, but the pack holding the second replaces that offer.
    struct Case {
        const char* what;
        std::array<int, 2> ids;
        int packHolding;
        std::vector<std::string> packs;
        std::vector<int> fighters;
    } cases[] = {
        {"owned fighters: nothing", {0, 2}, -1, {}, {}},
        {"an empty slot is no trial fighter", {-1, 0}, -1, {}, {}},
        {"a locked fighter for gold: the fighter", {0, sold}, -1, {}, {sold}},
        {"a real-money fighter: no offer", {money, 0}, -1, {}, {}},
        {"the first without a pack, the second in one: the pack",
         {sold, money},
         money,
         {"com.velmorin.starterpack"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups = RecordingPopups{};
        // Set after the recorder is replaced, which would otherwise wipe it.
        popups.packHolding = c.packHolding;
        GameManager::P1FighterID = c.ids;
        WinPopup::CheckFreeTryPromo();
        EXPECT_EQ(popups.packOffers, c.packs);
        EXPECT_EQ(popups.fighterOffers, c.fighters);
        EXPECT_TRUE(popups.messages.empty());  // trials left today (no daily state here)
        // Looking up the slot value -1 must not leave a progress entry with that id in the save.
        for (auto& e : GameData::I()->Data().CharacterProgress)
            EXPECT_GE(e.Id(), 0);  // none for an empty slot
    }
}
