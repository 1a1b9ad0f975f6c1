// The lose screen over a real lost battle: the countdown's timeline (the Menu button from below
// 2 s, fast-forward, leaving by itself at 0), the back key only while Menu shows, the revive that a
// battle gives once, the survival hand-over to the win screen, a video question without a video,
// and the fighters suggested after leaving.
#include "ResultFixture.h"
#include "engine/tween/Tweens.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "modes/popups/MessagePopup.h"
#include "modes/tournament/TournamentManager.h"

namespace {
class LoseTest : public ResultTest {
protected:
    // A battle lost: the lose screen up with its countdown.
    LosePopup* Lose(GameMode mode = GameMode::VERSUS) {
        BattleManager* m = Begin({0, 2}, {4, 5}, mode);
        if (!m) return nullptr;
        battle = m;
        BeatTeam(*m->PlayerInfo);
        return WaitFor<LosePopup>();
    }
    eng::Ref<BattleManager> battle;
};
}  // namespace

TEST_F(LoseTest, CountdownShowsMenuBelowTwoSecondsAndLeavesAtZero) {
    struct Case {
        int fastForwards;  // taps at the start
        float menuAt;      // seconds until the Menu button shows
        float leaveAt;     // seconds until the screen leaves by itself
    } cases[] = {{0, 3.0f, 5.0f}, {2, 1.0f, 3.0f}, {4, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fastForwards);
        LosePopup* lose = Lose();
        ASSERT_NE(lose, nullptr);
        ASSERT_TRUE(lose->CountingDown());
        EXPECT_TRUE(Shown(lose->ButtonReborn.get()));
        EXPECT_FALSE(MenuScaleShown(lose));
        for (int i = 0; i < c.fastForwards; ++i)
            ASSERT_TRUE(Tap(lose->ButtonButtonFastForward->gameObject()));
        double start = eng::Time::timeExact() - (c.fastForwards + 1) * kDt;  // the taps' frames count
        if (c.menuAt > 0) {
            HoldBack();  // nothing while Menu is hidden
            EXPECT_EQ(Top(), lose);
            EXPECT_FALSE(LosePopup::sIsUnloadScene);
        }
        ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));
        EXPECT_NEAR(eng::Time::timeExact() - start, c.menuAt, 0.2);
        EXPECT_LT(lose->mRemainTime, LosePopup::kMenuShownBelow);
        ASSERT_TRUE(Until([] { return LosePopup::sIsUnloadScene; }, 6));
        EXPECT_NEAR(eng::Time::timeExact() - start, c.leaveAt, 0.2);
        EXPECT_FALSE(lose->CountingDown());
        EXPECT_FALSE(Shown(lose->ButtonReborn.get()));
        EXPECT_FALSE(Shown(lose->ButtonButtonFastForward.get()));
        EXPECT_FALSE(Shown(lose->ButtonMenu.get()));
        HoldBack();  // nothing once leaving
        ASSERT_TRUE(Until(BackInTheMenus, 5));
        EXPECT_FALSE(battle);
        EXPECT_EQ(BattleLeave::LastMenu(), "ChooseFighter");
        EXPECT_FALSE(lose->gameObject()->activeSelf());
    }
}

TEST_F(LoseTest, FiveFastForwardsEndTheCountdownOnTheNextFrame) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    for (int i = 0; i < 5; ++i) lose->FastForward();
    EXPECT_FALSE(LosePopup::sIsUnloadScene);
    Frame();
    EXPECT_TRUE(LosePopup::sIsUnloadScene);
}

TEST_F(LoseTest, BackKeyLeavesOnceTheMenuButtonShows) {
    LosePopup* lose = Lose(GameMode::TOURNAMENT);
    ASSERT_NE(lose, nullptr);
    TournamentManager* cup = TournamentManager::I();
    cup->SetData("");
    cup->EnterTournament({0, 2});
    ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));
    HoldBack();
    EXPECT_TRUE(LosePopup::sIsUnloadScene);
    // The Menu action runs once: one lost match recorded, however it is asked again.
    lose->OnMenu();
    lose->HandleSafeChoice();
    EXPECT_TRUE(cup->Data().PlayerEliminated);
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    EXPECT_EQ(BattleLeave::LastMenu(), "TournamentMenu");
}

TEST_F(LoseTest, TheReviveIsOfferedOncePerBattle) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(Shown(lose->ButtonReborn.get()));
    // What a watched video does: the team comes back and the screen closes.
    battle->Reborn();
    lose->Pop();
    ASSERT_TRUE(Until([&] { return battle->FightStarted() && !battle->CanReborn(); }, 5));
    BeatTeam(*battle->PlayerInfo);
    ASSERT_EQ(WaitFor<LosePopup>(), lose);
    // No second revive: the screen leaves at once.
    EXPECT_FALSE(Shown(lose->ButtonReborn.get()));
    EXPECT_FALSE(lose->CountingDown());
    EXPECT_TRUE(LosePopup::sIsUnloadScene);
    ASSERT_TRUE(Until(BackInTheMenus, 5));
}

TEST_F(LoseTest, WithoutAVideoTheReviveSaysSoAndTheCountdownGoesOn) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    float before = lose->mRemainTime;
    ASSERT_TRUE(Tap(lose->ButtonReborn->gameObject()));
    auto* msg = dynamic_cast<MessagePopup*>(Top());
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->PopupTitleText->text(), "No Reward Ads");
    EXPECT_TRUE(lose->CountingDown());
    EXPECT_FALSE(lose->WaitingForVideo());
    Frame(10);
    EXPECT_LT(lose->mRemainTime, before - 9 * kDt);
    // It ends in the Menu action as usual, the notice closing with the battle's screens.
    ASSERT_TRUE(Until(BackInTheMenus, 12));
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
}

TEST_F(LoseTest, ACutShakeLeavesTheReviveButtonAtRest) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    eng::Transform* t = lose->ButtonReborn->transform();
    eng::Vector3 rest = t->localPosition();
    ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));
    Frame(5);  // shaking now
    EXPECT_NE(t->localPosition(), rest);
    // The next showing cuts the shake: the button is back where it belongs.
    lose->Init({});
    EXPECT_EQ(t->localPosition(), rest);
}

TEST_F(LoseTest, SurvivalWithABeatenTeamHandsOverToTheWinScreen) {
    LosePopup* lose = nullptr;
    {
        BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::SURVIVAL);
        ASSERT_TRUE(m);
        battle = m;
        m->defeatNumber = 1;
        BeatTeam(*m->PlayerInfo);
        lose = WaitFor<LosePopup>();
    }
    ASSERT_NE(lose, nullptr);
    int gold = GameData::I()->GetSoftCurrency();
    ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));
    ASSERT_TRUE(Tap(lose->ButtonMenu->gameObject()));
    auto* win = dynamic_cast<WinPopup*>(Top());
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(LosePopup::sIsUnloadScene);  // no lose routine
    EXPECT_FALSE(lose->gameObject()->activeSelf());
    EXPECT_EQ(win->mRewardAmount, WinPopup::GetGoldReward_Survival());
    EXPECT_GT(win->mRewardAmount, 0);
    ASSERT_TRUE(Tap(win->ButtonNormal->gameObject()));
    EXPECT_EQ(GameData::I()->GetSoftCurrency(), gold + win->mRewardAmount);
}

TEST_F(LoseTest, SuggestionsAreTheAffordableCheapestLockedFightersThenAdFighters) {
    auto locked = [](CurrencyType type) {
        std::vector<ConfigFighterRecord*> out;
        for (auto* r : ConfigDataManager::fightertypeList[type])
            if (!GameData::I()->IsUnlockedFighter(r->id)) out.push_back(r);
        return out;
    };
    GameData* game = GameData::I();
    auto gold = locked(CurrencyType::GOLD), diamond = locked(CurrencyType::DIAMOND),
         ads = locked(CurrencyType::ADS), wheel = locked(CurrencyType::CASINO);
    ASSERT_FALSE(gold.empty());
    ASSERT_FALSE(diamond.empty());
    ASSERT_GE(ads.size(), 2u);
    ASSERT_FALSE(wheel.empty());
    struct Case {
        const char* what;
        int gold, diamonds, spins;
        std::vector<int> ids;
    } cases[] = {
        {"nothing affordable: three ad fighters",
         0,
         0,
         0,
         {ads[0]->id, ads[1]->id, ads.size() > 2 ? ads[2]->id : -1}},
        {"the gold one, then ad fighters",
         gold[0]->unlock_price,
         0,
         0,
         {gold[0]->id, ads[0]->id, ads[1]->id}},
        {"the cheapest locked gold one just too dear",
         gold[0]->unlock_price - 1,
         0,
         0,
         {ads[0]->id, ads[1]->id, ads.size() > 2 ? ads[2]->id : -1}},
        {"all three kinds: gold, diamond, wheel",
         1 << 30,
         1 << 30,
         1 << 20,
         {gold[0]->id, diamond[0]->id, wheel[0]->id}},
        {"diamond and wheel, topped up with one",
         0,
         diamond[0]->unlock_price,
         wheel[0]->unlock_price,
         {diamond[0]->id, wheel[0]->id, ads[0]->id}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->SetData("{}");
        game->AddSoftCurrency(c.gold);
        game->AddHardCurrency(c.diamonds);
        game->AddCasinoSpinTime(c.spins);
        std::vector<int> ids;
        for (auto* r : LosePopup::SuggestedCharacters()) ids.push_back(r->id);
        std::vector<int> want;
        for (int id : c.ids)
            if (id >= 0) want.push_back(id);
        EXPECT_EQ(ids, want);
    }
    // After a lost battle they open over the menu.
    game->SetData("{}");
    BattleDev::SkipFirstBattles(GameMode::VERSUS);
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    lose->FastForward();
    for (int i = 0; i < 5; ++i) lose->FastForward();
    ASSERT_TRUE(Until(BackInTheMenus, 5));
    ASSERT_EQ(popups.suggested.size(), 1u);
    std::vector<int> now;
    for (auto* r : LosePopup::SuggestedCharacters()) now.push_back(r->id);
    EXPECT_EQ(popups.suggested[0], now);
    EXPECT_FALSE(now.empty());
}
