// The mode sections through the save file: a running tournament, daily progress, a used trial
// and a claimed gift come back as they were.
#include <unistd.h>

#include <filesystem>

#include "ModesFixture.h"
#include "foundation/save/SaveGameManager.h"
#include "modes/tournament/TournamentManager.h"

namespace {

// Sends a tournament and the daily tasks through a save folder on disk and back, then compares
// both sides as JSON and by their getters. The sections must be registered before Save or Load,
// since the registered objects are what gets written and filled. SetUp empties the folder and
// TearDown removes it, so a run leaves no files behind.
class ModesSave : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of one
        // another's folder.
        folder = std::filesystem::temp_directory_path() / ("korvane_modes_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        saves.SetSaveFolder(folder.string());
        saves.SetKeySource([] { return std::string("modes-test-device"); });
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ModesTest::TearDown();
    }
    void Register(TournamentManager& tm) {
        saves.RegisterMandatoryData(TournamentManager::SAVE_KEY, &tm);
        saves.RegisterMandatoryData(DailyTaskManager::SAVE_KEY, daily);
        saves.RegisterMandatoryData(GameData::SAVE_KEY, GameData::I());
    }
    std::filesystem::path folder;
    SaveGameManager saves;
};

TEST_F(ModesSave, RunningTournamentDailyProgressAndUsedTrialReloadTheSame) {
    ServerTime(Day(2026, 4, 2));
    TournamentManager tm;
    tm.SetData("");
    daily->SetData("");
    Register(tm);

    tm.EnterTournament({4, 9});
    // One win takes the tournament to round 1, the value expected after loading.
    tm.OnMatchResult(true);
    daily->UpdateMissionProgress(1, 2);
    daily->UpdateMissionProgress(4, 1);
    ASSERT_TRUE(daily->ClaimMisson(4, 1));
    daily->UseFreeTry();
    daily->ClaimDailyReward(1);
    // Both snapshots and the two balances are taken before Save, so the later checks compare
    // against the state that was written.
    const auto tournament = tm.GetData();
    const auto day = daily->GetData();
    const int gold = Gold(), diamonds = Diamonds();
    saves.Save(true, false, true);
    EXPECT_FALSE(tm.DataChanged());
    EXPECT_FALSE(daily->DataChanged());

    // A new run: fresh objects, the same server day.
    TournamentManager loaded;
    // These two objects live on from the first half, so they are emptied in place; otherwise
    // leftover state could satisfy the checks.
    daily->SetData("");
    GameData::I()->SetData("");
    // The same key now points to the new object, so Load fills it while tm keeps its old state for
    // the comparison of opponents.
    saves.RegisterMandatoryData(TournamentManager::SAVE_KEY, &loaded);
    saves.Load(true, false);

    EXPECT_EQ(loaded.GetData(), tournament);
    EXPECT_EQ(daily->GetData(), day);
    EXPECT_TRUE(loaded.IsInTournament());
    EXPECT_EQ(loaded.CurrentRound(), 1);
    EXPECT_EQ(loaded.GetPlayerIds(), (std::vector<int>{4, 9}));
    EXPECT_EQ(loaded.GetOpponent(), tm.GetOpponent());
    EXPECT_EQ(daily->GetMissionProgress(1), 2);
    EXPECT_TRUE(daily->IsMissionClaimed(4));
    EXPECT_FALSE(daily->ClaimMisson(4, 1)) << "a claim survives the restart";
    EXPECT_FALSE(daily->CanFreeTry()) << "the day's one trial stays used";
    EXPECT_FALSE(daily->HasDailyReward());
    // A repeated claim on the same day must pay nothing, so both balances stay at their saved
    // values.
    daily->ClaimDailyReward(1);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Diamonds(), diamonds);

    // The next day the daily part starts over; the tournament goes on.
    ServerTime(Day(2026, 4, 3));
    // Nothing is saved in between: the same file is read again under a later server day, so the
    // daily reset comes from loading.
    saves.Load(true, false);
    EXPECT_TRUE(daily->CanFreeTry());
    EXPECT_FALSE(daily->IsMissionClaimed(4));
    EXPECT_TRUE(daily->HasDailyReward());
    // The number of claims outlives the day change, although the gift itself can be claimed again.
    EXPECT_EQ(daily->GetDailyRewardClaimedTime(), 1);
    EXPECT_EQ(loaded.CurrentRound(), 1);
}

}  // namespace
