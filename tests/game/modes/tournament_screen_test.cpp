// The tournament screen on its real template over a small roster (so teams share fighters):
// the bracket right after entry, after the player's first win and after a loss, the champion's
// claim (once), the next match, the way back, and a second visit.
#include "ModeScreensFixture.h"
#include "engine/render/SpriteCache.h"
#include "foundation/startup/GameManager.h"
#include "modes/tournament/TournamentManager.h"
#include "modes/tournament/TournamentMenu.h"

namespace {

// Plays a tournament through the manager, then opens the bracket menu and reads what it shows.
// Sixteen teams are drawn from six fighters, so fighters repeat and a team cannot be recognised by
// a single id. The menu takes its looks from the manager when it opens, so tests report results
// first and call OpenBracket afterwards. The helpers turn widgets into plain answers: greyed or
// normal, which buttons are shown, and whether a team reached a round.
class TournamentScreen : public ModeScreensTest {
protected:
    void SetUp() override {
        ModeScreensTest::SetUp();
        Roster(6);
        GameData::I()->SetData("");
        cup = TournamentManager::I();
        // The manager is a shared instance, so a tournament left by an earlier test is dropped
        // here.
        cup->SetData("");
        // The tests compare link nodes with sprites 0, 1 and 2, so all three have to exist.
        ASSERT_EQ(GlobalInfo::I()->TournamentNodeStatus.size(), 3u);
    }
    TournamentMenu* OpenBracket() {
        // A bracket that is still open is popped first, so that results reported since then are
        // picked up by a new opening.
        if (auto* open = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuTournament)) open->Pop();
        auto* m = Open<TournamentMenu>(GlobalInfo::UIMenuTournament);
        Step(1, kDt);
        return m;
    }
    static eng::SpritePtr Node(size_t k) { return eng::LoadSprite(GlobalInfo::I()->TournamentNodeStatus[k]); }
    // All three signs must hold together. The alpha is compared exactly, which works because the
    // item is expected to carry the constant itself.
    static bool Greyed(TournamentCharacterItem* item) {
        return item->FighterAvatar[0]->grey && item->LostImage[0]->gameObject()->activeSelf() &&
               item->ItemBG->color.a == TournamentCharacterItem::LostAlpha;
    }
    // Not the plain opposite of Greyed: an item with only some of the signs fails both, so a
    // half-updated one is caught.
    static bool Normal(TournamentCharacterItem* item) {
        return !item->FighterAvatar[0]->grey && !item->LostImage[0]->gameObject()->activeSelf() &&
               item->ItemBG->color.a == 1.f;
    }
    // Team i of round 0 stands at its place of round r.
    bool Reached(size_t i, int r) const {
        const auto& r0 = cup->GetRoundFighters(0);
        const auto& round = cup->GetRoundFighters(r);
        // Each round halves the number of teams, so the place is i shifted right by r, times two
        // ids. Team 5 in round 1 has place 2, and ids 4 and 5 there must equal ids 10 and 11 of
        // round 0. The order of the two fighters counts.
        size_t at = 2 * (i >> r);
        return round[at] == r0[2 * i] && round[at + 1] == r0[2 * i + 1];
    }
    std::vector<std::string> Buttons(TournamentMenu* m) const {
        std::vector<std::string> out;
        // The order is fixed and hidden buttons are left out, so comparing the list also catches a
        // button that should not be shown.
        for (auto* b : {m->BackButton.get(), m->NextButton.get(), m->ClaimButton.get(), m->QuitButton.get()})
            if (Shown(b)) out.push_back(b->gameObject()->name());
        return out;
    }
    static eng::GameObject* ChampionPanel(TournamentMenu* m) {
        // The panel is reached as the grandparent of the first background avatar, so these checks
        // depend on that nesting in the template.
        return m->ChampionBackgroundAvatar[0]->transform()->parent()->parent()->gameObject();
    }

    TournamentManager* cup = nullptr;
};

TEST_F(TournamentScreen, RightAfterEntryEveryTeamIsInWithItsFirstMatchAhead) {
    cup->EnterTournament({0, 2});
    TournamentMenu* m = OpenBracket();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->FighterItems.size(), 16u);
    const auto& r0 = cup->GetRoundFighters(0);
    for (size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        TournamentCharacterItem* item = m->FighterItems[i].get();
        EXPECT_EQ(item->CharacterIds[0], r0[2 * i]);
        EXPECT_EQ(item->CharacterIds[1], r0[2 * i + 1]);
        EXPECT_EQ(item->FighterName->text(), "F" + std::to_string(r0[2 * i]));
        EXPECT_EQ(item->WinCount, 0);
        EXPECT_TRUE(Normal(item));
        ASSERT_EQ(item->mLinkLine.size(), 5u) << "four matches and the way to the cup";
        const auto& first = item->mLinkLine[0];
        EXPECT_EQ(first.back()->sprite, Node(1)) << "the first match is about to be played";
        // The stretch leading to the first match is lit before any result, while the one behind it
        // keeps the losing colour until the team wins.
        EXPECT_EQ(first.front()->color, GlobalInfo::I()->TournamentWinColor);
        EXPECT_EQ(item->mLinkLine[1].front()->color, GlobalInfo::I()->TournamentLoseColor);
        EXPECT_EQ(item->mLinkLine[1].back()->sprite, Node(0));
    }
    EXPECT_EQ(m->FighterItems[0]->CharacterIds, (std::array<int, 2>{0, 2})) << "the player is team 0";
    EXPECT_EQ(m->GoldCup->color, GlobalInfo::I()->TournamentLoseColor);
    EXPECT_FALSE(ChampionPanel(m)->activeSelf());
    EXPECT_EQ(Buttons(m), (std::vector<std::string>{"BackButton", "NextButton"}));
}

TEST_F(TournamentScreen, AfterTheFirstWinTheBeatenTeamsAreGreyedEvenWhenTheyShareAWinnersFighter) {
    cup->EnterTournament({0, 2});
    cup->OnMatchResult(true);
    TournamentMenu* m = OpenBracket();
    const auto& r0 = cup->GetRoundFighters(0);
    const auto& r1 = cup->GetRoundFighters(1);
    bool sharedFirstFighter = false;
    for (size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        TournamentCharacterItem* item = m->FighterItems[i].get();
        bool won = Reached(i, 1);
        // Team 0 must have gone on because its win was reported. For the others i ^ 1 is the
        // opponent, as with 4 and 5, and exactly one of the two may reach round 1.
        EXPECT_EQ(won, i == 0 || !Reached(i ^ 1, 1));
        EXPECT_EQ(item->WinCount, won ? 1 : 0);
        EXPECT_TRUE(won ? Normal(item) : Greyed(item));
        // Winners and losers alike have this stretch lit, since both got as far as the first
        // match.
        EXPECT_EQ(item->mLinkLine[0].front()->color, GlobalInfo::I()->TournamentWinColor);
        if (won) {
            EXPECT_EQ(item->mLinkLine[1].front()->color, GlobalInfo::I()->TournamentWinColor);
            EXPECT_EQ(item->mLinkLine[1].back()->sprite, Node(1)) << "the next match";
        } else {
            // Looks for a beaten team whose first fighter also leads a team in round 1. Without
            // such a case the test could not show that greying goes by team and not by fighter id,
            // so it is required after the loop.
            for (size_t t = 0; t < r1.size(); t += 2) sharedFirstFighter |= r1[t] == r0[2 * i];
        }
        // A first-round node shared by two teams shows what the later of the two made of it.
        if (i % 2 == 1) {
            EXPECT_EQ(item->mLinkLine[0].back()->sprite, Node(won ? 1 : 2));
        }
    }
    EXPECT_TRUE(sharedFirstFighter) << "the small roster makes a beaten team share a winner's first fighter";
    EXPECT_EQ(Buttons(m), (std::vector<std::string>{"BackButton", "NextButton"}));
}

TEST_F(TournamentScreen, NextMatchGoesThroughTheBoostersAndBackKeepsTheTournament) {
    cup->EnterTournament({0, 2});
    cup->OnMatchResult(true);
    TournamentMenu* m = OpenBracket();
    // Preset to ids that are no fighters, so the check below passes only if the tap writes the
    // player's team.
    GameManager::P1FighterID = {-1, -1};
    Tap(m->NextButton.get());
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(GameManager::P2FighterID, *cup->GetOpponent());
    EXPECT_TRUE(IsOpen(GlobalInfo::UIMenuTournament)) << "the bracket stays below the booster popup";

    m = OpenBracket();
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIMenuTournament));
    EXPECT_TRUE(cup->IsInTournament()) << "back keeps the tournament";

    // A second visit with the same teams: names stay as loaded, the looks are recomputed.
    m = OpenBracket();
    // A marker text that loading the names again would overwrite. It has to survive the reopening,
    // while the win count of team 0 must still move on to 2.
    m->FighterItems[3]->FighterName->SetText("kept");
    cup->OnMatchResult(true);
    m = OpenBracket();
    EXPECT_EQ(m->FighterItems[3]->FighterName->text(), "kept");
    EXPECT_EQ(m->FighterItems[0]->WinCount, 2);
}

TEST_F(TournamentScreen, BeatenPlayerSeesTheChampionAndOnlyQuitWhichEndsTheTournament) {
    cup->EnterTournament({0, 2});
    cup->OnMatchResult(true);
    // The loss comes in round 1, after one win. The manager then decides the rest of the bracket
    // at once, so the champion is already known when the menu opens.
    cup->OnMatchResult(false);
    TournamentMenu* m = OpenBracket();
    TournamentCharacterItem* player = m->FighterItems[0].get();
    EXPECT_EQ(player->WinCount, 1);
    EXPECT_TRUE(Greyed(player));
    EXPECT_EQ(player->mLinkLine[1].front()->color, GlobalInfo::I()->TournamentWinColor)
        << "up to the lost match";
    // The node of that match belongs also to the later team that beat the player: it decides.
    EXPECT_EQ(player->mLinkLine[1].back()->sprite, Node(1));
    EXPECT_TRUE(ChampionPanel(m)->activeSelf());
    auto champion = cup->GetWinTournamentCharacter();
    EXPECT_TRUE(Shown(m->ChampionAvatar[0].get()));
    EXPECT_EQ(m->GoldCup->color, GlobalInfo::I()->TournamentWinColor);
    int champions = 0;
    // Winning the cup takes four matches, so exactly one of the sixteen items may show four wins.
    for (auto& item : m->FighterItems) champions += item->WinCount == 4;
    EXPECT_EQ(champions, 1);
    EXPECT_NE(champion, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(Buttons(m), std::vector<std::string>{"QuitButton"});

    // Emptied so that the last check sees only what the back key sets off.
    pushes.clear();
    // With Quit as the only button, the back key acts as Quit: it ends the tournament and closes
    // the bracket.
    BackKey();
    EXPECT_FALSE(cup->IsInTournament());
    EXPECT_FALSE(IsOpen(GlobalInfo::UIMenuTournament));
    EXPECT_EQ(Gold(), 0) << "nothing for a beaten player";
    EXPECT_TRUE(pushes.empty());
}

TEST_F(TournamentScreen, ChampionClaimsTheCupOnceAndLeavesWhenItsPopupCloses) {
    cup->EnterTournament({0, 2});
    // Four wins take the field from 16 teams to 8, 4, 2 and 1.
    for (int i = 0; i < 4; ++i) cup->OnMatchResult(true);
    TournamentMenu* m = OpenBracket();
    TournamentCharacterItem* player = m->FighterItems[0].get();
    EXPECT_EQ(player->WinCount, 4);
    EXPECT_TRUE(Normal(player));
    EXPECT_EQ(player->mLinkLine[4].back()->sprite, Node(1)) << "the way to the cup";
    EXPECT_EQ(Buttons(m), (std::vector<std::string>{"BackButton", "ClaimButton"}));

    const auto& rewards = GlobalInfo::I()->GetConfigGameMode(GameMode::TOURNAMENT).Rewards;
    // Read before the claim, while the tournament is still running; the difficulty serves as the
    // index into the rewards.
    int reward = rewards[static_cast<size_t>(cup->GetCurrentDifficult())].CurrentAmount();
    // Here the back key claims the cup instead of leaving. The second press closes the reward
    // popup, and the bracket goes with it.
    BackKey();
    EXPECT_EQ(Gold(), reward) << "the reward of the entry difficulty";
    EXPECT_FALSE(cup->IsInTournament());
    EXPECT_TRUE(IsOpen(GlobalInfo::UIMenuTournament)) << "until the reward popup closes";
    ASSERT_TRUE(IsOpen(GlobalInfo::UIPopupReward));
    BackKey();
    EXPECT_FALSE(IsOpen(GlobalInfo::UIMenuTournament));
    EXPECT_FALSE(IsOpen(GlobalInfo::UIPopupReward));

    m = OpenBracket();
    EXPECT_EQ(Buttons(m), std::vector<std::string>{"QuitButton"}) << "the cup is not offered again";
    // Quitting after the claim must not pay again, so the gold stays at one reward.
    Tap(m->QuitButton.get());
    EXPECT_EQ(Gold(), reward);
}

}  // namespace
