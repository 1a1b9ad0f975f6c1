// The pre-battle screen: how the enemy line-up is completed, which daily trial is spent, and
// what a launch counts in each mode, at the moment the screen shows.
#include "MenuFixture.h"

namespace {

using Team = std::array<int, 2>;

bool In(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

TEST(OpponentFill, EmptyEnemySlotsFacingAPlayerFighterGetFightersTakingNoOtherPart) {
    const std::vector<int> roster{0, 1, 2, 3, 4, 5, 6, 7};
    struct Case {
        const char* name;
        Team p1, p2;
        std::vector<int> roster;
        // Slots expected to be kept as they were (-1 in `p2` kept means left empty).
        std::array<bool, 2> kept;
        // Set where the roster without the player's two fighters is too small for both enemy
        // slots: {0, 1, 2} leaves just 2, and {0, 1} leaves nobody. Then a drawn fighter only has
        // to come from the roster.
        bool repeatsAllowed;
    } cases[] = {
        {"both drawn", {0, 1}, {-1, -1}, roster, {false, false}, false},
        {"one given", {0, 1}, {5, -1}, roster, {true, false}, false},
        {"complete", {0, 1}, {5, 6}, roster, {true, true}, false},
        {"facing an empty slot", {0, -1}, {-1, -1}, roster, {false, true}, false},
        {"a pool of one", {0, 1}, {-1, -1}, {0, 1, 2}, {false, false}, true},
        {"an empty pool", {0, 1}, {-1, -1}, {0, 1}, {false, false}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opponents are drawn at random, so the checks state what must hold for each of 20 seeds
        // rather than fixed teams. Each seed starts from a fresh copy, since FillOpponents writes
        // into p2.
        for (int seed = 0; seed < 20; ++seed) {
            eng::Random::InitState(static_cast<uint64_t>(seed));
            Team p2 = c.p2;
            PreBattleMenu::FillOpponents(c.p1, p2, c.roster);
            for (size_t i = 0; i < 2; ++i) {
                if (c.kept[i]) {
                    EXPECT_EQ(p2[i], c.p2[i]);
                    continue;
                }
                ASSERT_TRUE(In(c.roster, p2[i])) << "drawn from the roster";
                if (!c.repeatsAllowed) {
                    EXPECT_NE(p2[i], c.p1[0]);
                    EXPECT_NE(p2[i], c.p1[1]);
                    EXPECT_NE(p2[i], p2[1 - i]);
                }
            }
        }
    }
    // A pool of one: the first slot takes it, the second falls back to the whole roster.
    eng::Random::InitState(3);
    Team p2{-1, -1};
    PreBattleMenu::FillOpponents({0, 1}, p2, {0, 1, 2});
    // 2 is the only fighter outside the player's team, so the result does not depend on the seed.
    // The second slot may get any of the three and is not checked.
    EXPECT_EQ(p2[0], 2);
}

TEST(OpponentFill, WithNoRosterNothingIsDrawn) {
    Team p2{-1, -1};
    PreBattleMenu::FillOpponents({0, 1}, p2, {});
    EXPECT_EQ(p2, (Team{-1, -1}));
}

TEST_F(MenuTest, OneTrialIsSpentForTheFirstLockedFighterOfTheTeam) {
    BootReturning({0, 2});
    // 5 and 7 are locked, 0 and 1 unlocked. A team with two locked fighters still costs one trial,
    // and the place of the locked one does not matter.
    struct Case {
        Team team;
        int spent;
    } cases[] = {{{5, 7}, 1}, {{0, 5}, 1}, {{5, 0}, 1}, {{0, 1}, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.team[0] << "," << c.team[1]);
        int before = DailyTaskManager::I()->Data().FreeTryUsed;
        // Set again for each case because spending a trial clears it; the last case then shows
        // that it stays set when nothing is spent.
        ChooseFighterMenu::FreeTryAdsActivated = true;
        EXPECT_EQ(PreBattleMenu::SpendTrial(c.team), c.spent == 1);
        EXPECT_EQ(DailyTaskManager::I()->Data().FreeTryUsed, before + c.spent);
        EXPECT_EQ(ChooseFighterMenu::FreeTryAdsActivated, c.spent == 0) << "a spent trial needs a new video";
    }
}

class LaunchCounts : public MenuTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(LaunchCounts, ALaunchCountsTheMatchDailyMissionAndStoryPlayOfItsMode) {
    GameMode mode = GetParam();
    BootReturning({0, 2});
    const StoryModeMission& mission = GlobalInfo::I()->GetConfigStoryMode().Data.at(2);
    StoryModeMenu::SetCurrentMission(&mission);
    GameManager::P1FighterID = {0, 1};
    // Both enemy slots start empty, so the check for ids of 0 or more further down shows that
    // opening the screen filled them.
    GameManager::P2FighterID = {-1, -1};
    int matches = GameData::I()->GetMatchCount();
    auto* pre = Open<PreBattleMenu>(GlobalInfo::UIMenuPreBattle, mode);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(GameData::I()->GetMatchCount(), matches + (mode == GameMode::TRAINING ? 0 : 1));
    // Daily mission 1 counts versus launches and mission 2 tournament ones; a launch in another
    // mode must leave both at 0.
    EXPECT_EQ(DailyTaskManager::I()->GetMissionProgress(1), mode == GameMode::VERSUS ? 1 : 0);
    EXPECT_EQ(DailyTaskManager::I()->GetMissionProgress(2), mode == GameMode::TOURNAMENT ? 1 : 0);
    EXPECT_EQ(GameData::I()->GetStoryMissionPlayTime(2), mode == GameMode::STORY ? 1 : 0);
    for (int id : GameManager::P2FighterID) EXPECT_GE(id, 0);
    EXPECT_EQ(pre->UIIdentifier, FrontId());
    Back();
    EXPECT_EQ(FrontId(), GlobalInfo::UIMenuPreBattle) << "the back key does nothing here";
}

// The mode's name becomes part of the test name, so ToString must give letters, digits or
// underscores, and a different name for each mode. A new mode is covered only once it is added to
// this list.
INSTANTIATE_TEST_SUITE_P(Modes, LaunchCounts,
                         ::testing::Values(GameMode::VERSUS, GameMode::TOURNAMENT, GameMode::SURVIVAL,
                                           GameMode::TRAINING, GameMode::STORY),
                         [](const auto& info) { return ToString(info.param); });

}  // namespace
