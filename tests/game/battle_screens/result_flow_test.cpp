// End to end: real battles played to each result screen (lose, win, story win), pressed through
// as a player would, and back to a menu, twice over: the battle scene goes every time, nothing
// of it is left, and the second round leaves as many objects as the first.
#include "ResultFixture.h"
#include "engine/core/World.h"
#include "foundation/ui/RewardPopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"

// Each round starts a battle, forces its end with BeatTeam, taps through the screens that follow
// and then checks what is left. A failed ASSERT returns from the whole test, so the remaining
// rounds are not played; a failed EXPECT lets them go on.
TEST_F(ResultTest, BattlesEndOnEachResultScreenAndComeBackToAMenuWithNothingLeftBehind) {
    enum class End { Lose, Win, StoryWin };
    struct Round {
        const char* what;
        GameMode mode;
        End end;
        std::string menu;
    } rounds[] = {{"lost", GameMode::VERSUS, End::Lose, "ChooseFighter"},
                  {"won", GameMode::SURVIVAL, End::Win, "ChooseFighter"},
                  {"story won", GameMode::STORY, End::StoryWin, "StoryModeMenu"}};
    // Overwritten after each round of pass 0, so the count after the story round is the one that
    // stays.
    size_t cachedAll = 0;
    // Taken before the first battle, so every round must come back to this same number of scenes.
    const int scenes = eng::SceneManager::sceneCount();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Round& r : rounds) {
            SCOPED_TRACE(std::string(r.what) + " pass " + std::to_string(pass));
            // The mission has to be set before CurrentMission is read below, since its first two
            // CharacterIds become the opposing team. The other rounds fight {4, 5} and never
            // dereference the pointer.
            if (r.end == End::StoryWin) StoryModeMenu::SetCurrentMission(StoryMissions::Mission(1));
            const StoryModeMission* mission = StoryModeMenu::CurrentMission();
            BattleManager* m = Begin({0, 2},
                                     r.end == End::StoryWin ? std::array<int, 2>{mission->CharacterIds[0],
                                                                                 mission->CharacterIds[1]}
                                                            : std::array<int, 2>{4, 5},
                                     r.mode);
            ASSERT_TRUE(m);
            // Turns false once the battle is destroyed, which the raw pointer m cannot show.
            eng::Ref<BattleManager> battle = m;
            switch (r.end) {
                case End::Lose: {
                    BeatTeam(*m->PlayerInfo);
                    LosePopup* lose = WaitFor<LosePopup>();
                    ASSERT_NE(lose, nullptr);
                    // The menu button is tapped only after MenuScaleShown holds, with 6 as the
                    // limit of the wait.
                    ASSERT_TRUE(Until([&] { return MenuScaleShown(lose); }, 6));
                    ASSERT_TRUE(Tap(lose->ButtonMenu->gameObject()));
                    break;
                }
                case End::Win: {
                    // Survival: beat the waves until the run is won.
                    ASSERT_TRUE(Until(
                        [&] {
                            // Checked first, so that no team is beaten once the win screen is on
                            // top.
                            if (Top() && dynamic_cast<WinPopup*>(Top())) return true;
                            // Runs again on each poll: a new wave is beaten only when its fight
                            // has started, and a battle or team that is gone is skipped.
                            if (battle && battle->NPCInfo && battle->FightStarted())
                                BeatTeam(*battle->NPCInfo);
                            return false;
                        },
                        240));
                    // Not null here, because the wait above succeeds only with a WinPopup on top.
                    auto* win = dynamic_cast<WinPopup*>(Top());
                    ASSERT_TRUE(Tap(win->ButtonNormal->gameObject()));
                    // The normal button puts the reward popup on top, and closing that popup leads
                    // back to the menu.
                    auto* reward = dynamic_cast<RewardPopup*>(Top());
                    ASSERT_NE(reward, nullptr);
                    ASSERT_TRUE(Tap(reward->CloseButton->gameObject()));
                    break;
                }
                case End::StoryWin: {
                    BeatTeam(*m->NPCInfo);
                    WinStoryPopup* w = WaitFor<WinStoryPopup>();
                    ASSERT_NE(w, nullptr);
                    ASSERT_TRUE(Tap(w->ExitButton->gameObject()));
                    break;
                }
            }
            ASSERT_TRUE(Until(BackInTheMenus, 5));
            Frame(3);
            EXPECT_FALSE(battle);
            EXPECT_EQ(BattleLeave::LastMenu(), r.menu);
            EXPECT_EQ(eng::SceneManager::sceneCount(), scenes);
            EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
            size_t live = eng::World::Get().LiveObjectCount();
            // If pass 0 counted 100, 120 and 130, each round of pass 1 would have to end at 130.
            if (pass == 0)
                cachedAll = live;  // every screen made once by the end of the first pass
            else
                EXPECT_EQ(live, cachedAll);
        }
    }
}
