// End to end on the real start scene: a returning player enters a tournament the way the fighter
// choice does, plays its four matches from the bracket through the booster popup and real
// battles, claims the cup once, and the save written afterwards keeps it claimed.
#include "StartupFixture.h"
#include "battle/ai/AIControl.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle_screens/BoosterPopup.h"
#include "engine/core/Scene.h"
#include "engine/sdk/AdService.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/ui/RewardPopup.h"
#include "modes/tournament/TournamentManager.h"
#include "modes/tournament/TournamentMenu.h"

namespace {

class TournamentRoad : public StartupTest {
protected:
    template <class T>
    static T* Front() {
        return dynamic_cast<T*>(CanvasManager::GetCurrentMenu());
    }
    bool TapAndRun(eng::Component* c) {
        if (!c || !eng::input::ScriptedInput::Tap(c->gameObject())) return false;
        Run(0.2f);
        return true;
    }
    // What the pre-battle screen does once it shows: the battle scene over the menus, its fight
    // started. Null when the fight never starts.
    BattleManager* LaunchBattle() {
        GameData::I()->StartBattle();
        if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
        BattleManager* m = BattleManager::I();
        if (!m) return nullptr;
        m->forcedMapIndex = 0;
        m->StartActionPhase();
        for (int i = 0; i < 600 && !m->FightStarted(); ++i) Frames(1);
        return m->FightStarted() ? m : nullptr;
    }
    // The computer's team held still and knocked out.
    static void BeatComputer(BattleManager* m) {
        for (auto& f : std::vector<eng::Ref<BaseCharacter>>(m->NPCInfo->CharacterList)) {
            if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
                if (AIControl* ai = npc->GetAIControl<AIControl>())
                    ai->SetEnabled(false), ai->isChangingState = true;
            if (f && !f->isDead()) f->SetHP(0);
        }
    }
    // Runs until the bracket is the front screen again and the battle scene is gone.
    TournamentMenu* BackOnTheBracket(float limit) {
        for (float t = 0; t < limit; t += kDt) {
            auto* bracket = Front<TournamentMenu>();
            if (bracket && !eng::SceneManager::GetSceneByBuildIndex(1)) return bracket;
            Frames(1);
        }
        return nullptr;
    }
    // A full-screen ad after the battle, closed with the back key once it lets itself be closed;
    // false when it never closes.
    bool CloseAnyAd() {
        for (int i = 0; i < 60; ++i) {
            auto network = eng::sdk::CurrentAdNetwork();
            if (!network || !network->Showing()) return true;
            eng::Input::PushKey("Escape", true);
            Frames(1);
            eng::Input::PushKey("Escape", false);
            Run(0.5f);
        }
        return false;
    }
    static std::vector<std::string> ButtonsShown(TournamentMenu* m) {
        std::vector<std::string> out;
        for (auto* b : {m->BackButton.get(), m->NextButton.get(), m->ClaimButton.get(), m->QuitButton.get()})
            if (b && b->gameObject()->activeInHierarchy()) out.push_back(b->gameObject()->name());
        return out;
    }
    std::string SavedSection(const std::string& key) const {
        for (auto& [k, v] : SavedSections())
            if (k == key) return v;
        return "";
    }
};

TEST_F(TournamentRoad, FourWonMatchesThenTheCupIsClaimedOnceAndTheSaveKeepsItClaimed) {
    WriteSave([](GameData& gd) {
        gd.SetLastSelectFighter({0, 2});
        gd.SetIsDoneTutorial(true);
        gd.CompleteTutorial(2);
        while (gd.GetMatchCount() < 2) gd.StartBattle();
        gd.SetCurrentGameMode(GameMode::TOURNAMENT);
    });
    Boot();
    Run(0.8f);
    ASSERT_NE(CanvasManager::IsSpecificUIShown("MainMenu"), nullptr);
    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});

    TournamentManager* cup = TournamentManager::I();
    cup->EnterTournament({0, 2});
    ASSERT_NE(CanvasManager::Push(GlobalInfo::UIMenuTournament), nullptr);
    Run(0.2f);
    const auto& rewards = GlobalInfo::I()->GetConfigGameMode(GameMode::TOURNAMENT).Rewards;
    const RewardData& reward = rewards.at(static_cast<size_t>(cup->GetCurrentDifficult()));
    ASSERT_EQ(reward._Type, RewardType::DIAMOND);
    const int diamonds = GameData::I()->GetHardCurrency();
    int interstitials = 0;

    for (int match = 0; match < 4; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        auto* bracket = Front<TournamentMenu>();
        ASSERT_NE(bracket, nullptr);
        EXPECT_EQ(ButtonsShown(bracket), (std::vector<std::string>{"BackButton", "NextButton"}));
        EXPECT_EQ(bracket->FighterItems[0]->WinCount, match);
        auto opponent = cup->GetOpponent();
        ASSERT_TRUE(opponent);
        ASSERT_TRUE(TapAndRun(bracket->NextButton.get()));
        auto* boosters = Front<BoosterPopup>();
        ASSERT_NE(boosters, nullptr);
        ASSERT_TRUE(TapAndRun(boosters->NextButton.get()));
        ASSERT_EQ(gPreBattle.opened, match + 1);
        EXPECT_EQ(gPreBattle.p1, (std::array<int, 2>{0, 2}));
        EXPECT_EQ(gPreBattle.p2, *opponent);
        EXPECT_EQ(gPreBattle.mode, GameMode::TOURNAMENT);

        BattleManager* battle = LaunchBattle();
        ASSERT_NE(battle, nullptr);
        BeatComputer(battle);
        ASSERT_NE(BackOnTheBracket(30), nullptr) << "a won match comes back to the bracket";
        if (match > 0) interstitials += eng::sdk::CurrentAdNetwork()->Showing().has_value();
        ASSERT_TRUE(CloseAnyAd());
        ASSERT_NE(Front<TournamentMenu>(), nullptr) << "the back key that closed the ad stays with the ad";
        EXPECT_EQ(cup->CurrentRound(), match + 1);
        EXPECT_EQ(GameData::I()->GetHardCurrency(), diamonds) << "a match win pays nothing";
    }

    EXPECT_GT(interstitials, 0) << "the road passed the ads a returning player meets";
    auto* bracket = Front<TournamentMenu>();
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->FighterItems[0]->WinCount, 4);
    EXPECT_EQ(ButtonsShown(bracket), (std::vector<std::string>{"BackButton", "ClaimButton"}));
    ASSERT_TRUE(TapAndRun(bracket->ClaimButton.get()));
    EXPECT_EQ(GameData::I()->GetHardCurrency(), diamonds + reward.CurrentAmount());
    auto* popup = Front<RewardPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapAndRun(popup->CloseButton.get()));
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuTournament), nullptr)
        << "the bracket closes with the reward popup";
    EXPECT_FALSE(cup->IsInTournament());

    // The autosave after the claim, read back as the next start would.
    Run(GameManager::AutoSaveInterval + 0.5f);
    std::string saved = SavedSection(TournamentManager::SAVE_KEY);
    ASSERT_FALSE(saved.empty());
    cup->SetData(saved);
    EXPECT_FALSE(cup->IsInTournament());
    EXPECT_FALSE(cup->CanClaimReward());

    // Back on the bracket, the cup is not offered again.
    ASSERT_NE(CanvasManager::Push(GlobalInfo::UIMenuTournament), nullptr);
    Run(0.2f);
    bracket = Front<TournamentMenu>();
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(ButtonsShown(bracket), std::vector<std::string>{"QuitButton"});
    ASSERT_TRUE(TapAndRun(bracket->QuitButton.get()));
    EXPECT_EQ(GameData::I()->GetHardCurrency(), diamonds + reward.CurrentAmount());
}

}  // namespace
