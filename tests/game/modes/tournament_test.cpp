// The tournament: the draw for large and small rosters, the rounds after wins and losses, the
// player's team told apart from look-alike teams, the champion's reward once, and old or
// damaged saves.
#include <set>

#include "ModesFixture.h"
#include "foundation/data/SafeJson.h"
#include "modes/tournament/TournamentManager.h"

namespace {

// Tests the tournament manager without a screen: a test enters with a team, reports match results
// and reads the rounds back. A round is a flat list of fighter ids, two to a team; teams 2p and
// 2p+1 meet, and the winner takes place p of the next round. The player starts as team 0 and keeps
// that place while winning. Other matches are settled by random tosses, so tests seed the
// generator and count its draws to tell which matches were tossed.
class Tournament : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        tm.SetData("");
    }
    const std::vector<int>& Round(int r) const { return tm.GetRoundFighters(r); }
    static std::array<int, 2> Team(const std::vector<int>& round, size_t t) {
        return {round[2 * t], round[2 * t + 1]};
    }
    // Every team of a later round is one of the two teams of its match in the round before.
    void ExpectBracketConsistent(int upToRound) const {
        for (int r = 1; r <= upToRound; ++r)
            for (size_t p = 0; p < Round(r).size() / 2; ++p) {
                auto t = Team(Round(r), p);
                // Place 3 of round 1, for example, must hold team 6 or team 7 of round 0. Fighter
                // order is compared too, so a winner has to be copied unchanged.
                EXPECT_TRUE(t == Team(Round(r - 1), 2 * p) || t == Team(Round(r - 1), 2 * p + 1))
                    << "round " << r << " team " << p;
            }
    }
    TournamentManager tm;
};

TEST_F(Tournament, DrawFillsSixteenTeamsForLargeAndSmallRosters) {
    struct Case {
        int roster;
        bool allDistinct;
    };
    // Sixteen teams take 32 fighters, so a roster of 32 is the smallest that fills the draw
    // without repeats. Smaller ones reuse fighters, down to a roster of two.
    for (Case c :
         {Case{40, true}, Case{32, true}, Case{20, false}, Case{10, false}, Case{3, false}, Case{2, false}}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("roster " + std::to_string(c.roster) + ", seed " + std::to_string(seed));
            Roster(c.roster);
            // Seeded before entry because the draw itself uses the generator; a failing
            // combination can then be repeated from the trace.
            eng::Random::InitState(seed);
            tm.EnterTournament({0, 1});
            const auto& r0 = Round(0);
            ASSERT_EQ(r0.size(), 32u);
            EXPECT_EQ(Team(r0, 0), (std::array<int, 2>{0, 1}));
            std::set<int> opponents;
            for (size_t j = 1; j < 16; ++j) {
                auto t = Team(r0, j);
                EXPECT_GE(t[0], 0);
                EXPECT_LT(t[1], c.roster);
                // Reuse is allowed across teams but not within one, even when the roster has just
                // two fighters.
                EXPECT_NE(t[0], t[1]) << "team " << j << " holds one fighter twice";
                opponents.insert(t[0]);
                opponents.insert(t[1]);
            }
            if (c.allDistinct) {
                // Fifteen opposing teams of two make 30 different ids.
                EXPECT_EQ(opponents.size(), 30u);
                EXPECT_FALSE(opponents.count(0) || opponents.count(1))
                    << "no refill, so none of the player's";
            }
            // Later rounds get their full size at entry, with -1 in every slot until results
            // arrive.
            for (int r = 1; r < TournamentManager::EndRound; ++r) {
                EXPECT_EQ(Round(r).size(), TournamentManager::RoundSize(r));
                for (int id : Round(r)) EXPECT_EQ(id, -1);
            }
            EXPECT_TRUE(tm.IsInTournament());
            EXPECT_EQ(tm.CurrentRound(), 0);
            // Team 1 is the first opponent, and its ids are at positions 2 and 3.
            EXPECT_EQ(tm.GetOpponent(), (std::array<int, 2>{r0[2], r0[3]}));
        }
    }
}

TEST_F(Tournament, RostersTooSmallForTwoDifferentFightersLeaveSlotsEmpty) {
    for (int n : {1, 0}) {
        Roster(n);
        // A single pick is accepted and leaves the player's second slot at -1.
        tm.EnterTournament({0});
        const auto& r0 = Round(0);
        EXPECT_EQ(Team(r0, 0), (std::array<int, 2>{0, -1}));
        for (size_t j = 1; j < 16; ++j) EXPECT_EQ(r0[2 * j + 1], -1) << "roster " << n;
    }
}

TEST_F(Tournament, EntryKeepsItsOwnCopyAndTheDifficultyOfTheMode) {
    GameData::I()->SetDifficulty(GameMode::TOURNAMENT, GameDifficult::HARD);
    std::vector<int> picks{4, 9};
    tm.EnterTournament(picks);
    // Changing the caller's list after entry must not reach the tournament.
    picks[0] = 7;
    EXPECT_EQ(tm.GetPlayerIds(), (std::vector<int>{4, 9}));
    EXPECT_EQ(tm.GetCurrentDifficult(), GameDifficult::HARD);
    EXPECT_TRUE(tm.DataChanged());
}

TEST_F(Tournament, FourWinsMakeTheChampionWhoClaimsOnce) {
    tm.EnterTournament({4, 9});
    for (int r = 0; r < 4; ++r) {
        ASSERT_TRUE(tm.GetOpponent());
        uint64_t draws = eng::Random::DrawCount();
        tm.OnMatchResult(true);
        // The size counts ids and a match takes four, so round 0 has 32 / 4 = 8 matches. The
        // player's own is decided by the argument, which leaves 7 tosses; in the final 4 / 4 - 1 =
        // 0.
        EXPECT_EQ(eng::Random::DrawCount() - draws, TournamentManager::RoundSize(r) / 4 - 1)
            << "one toss for every other match of round " << r;
        EXPECT_EQ(Team(Round(r + 1), 0), (std::array<int, 2>{4, 9}));
    }
    ExpectBracketConsistent(4);
    EXPECT_EQ(tm.CurrentRound(), 4);
    EXPECT_FALSE(tm.GetOpponent());
    EXPECT_TRUE(tm.IsTournamentEnded());
    EXPECT_EQ(tm.GetWinTournamentCharacter(), (std::array<int, 2>{4, 9}));
    ASSERT_TRUE(tm.CanClaimReward());

    auto before = tm.GetData();
    tm.OnMatchResult(true);
    EXPECT_EQ(tm.GetData(), before) << "a decided tournament takes no more results";

    GameData::I()->SetDifficulty(GameMode::TOURNAMENT, GameDifficult::HARD);  // entry difficulty counts
    GameIAPManager::I()->SetDoubleGold(true);
    int called = 0;
    EXPECT_TRUE(tm.ClaimReward([&] { ++called; }));
    // The reward of 300 belongs to the difficulty at entry and is doubled by the double gold
    // switched on above.
    EXPECT_EQ(Gold(), 2 * 300);
    EXPECT_EQ(pushes, (std::vector<std::string>{GlobalInfo::UIPopupReward}));
    EXPECT_EQ(called, 0) << "the continuation waits for the reward popup";
    ASSERT_TRUE(popupCallback);
    // Calling the captured callback stands for closing the popup; only then may the continuation
    // run.
    popupCallback();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_FALSE(tm.CanClaimReward());
    // The second claim must neither pay nor run its continuation.
    EXPECT_FALSE(tm.ClaimReward([&] { ++called; }));
    EXPECT_EQ(Gold(), 600);
    EXPECT_EQ(called, 1);
}

TEST_F(Tournament, ALossDecidesEverythingAtOnceAndIsNeverClaimable) {
    // A roster of two fills every team with the player's two fighters, in one order or the other:
    // the player's team can only be told apart by how it got where it is.
    for (int roster : {2, 20}) {
        for (int lostIn = 0; lostIn < 4; ++lostIn) {
            for (uint64_t seed = 1; seed <= 12; ++seed) {
                SCOPED_TRACE("roster " + std::to_string(roster) + ", lost in round " +
                             std::to_string(lostIn) + ", seed " + std::to_string(seed));
                Roster(roster);
                eng::Random::InitState(seed);
                tm.EnterTournament({0, 1});
                for (int r = 0; r < lostIn; ++r) tm.OnMatchResult(true);
                // Copied before the loss is reported, because afterwards the tournament is decided
                // and there is no current opponent to ask for.
                auto opponent = *tm.GetOpponent();
                uint64_t draws = eng::Random::DrawCount();
                tm.OnMatchResult(false);
                size_t tossed = 0;
                // Adds up the matches from the lost round to the final. For a loss in round 1 that
                // is 16/4 + 8/4 + 4/4 = 7, and without the lost match itself 6 are tossed.
                for (int r = lostIn; r < 4; ++r) tossed += TournamentManager::RoundSize(r) / 4;
                EXPECT_EQ(eng::Random::DrawCount() - draws, tossed - 1)
                    << "every match but the lost one is tossed";
                // The team that beat the player takes over place 0, so from here on that place no
                // longer means the player.
                EXPECT_EQ(Team(Round(lostIn + 1), 0), opponent);
                EXPECT_EQ(tm.CurrentRound(), 4);
                EXPECT_TRUE(tm.IsTournamentEnded());
                ExpectBracketConsistent(4);
                EXPECT_TRUE(tm.IsInTournament()) << "the screen still offers Quit";
                EXPECT_FALSE(tm.CanClaimReward());
                // The false result means no reward, but the call still has an effect: it ends the
                // tournament, as checked below.
                EXPECT_FALSE(tm.ClaimReward(nullptr));
                EXPECT_EQ(Gold(), 0);
                EXPECT_FALSE(tm.IsInTournament());
            }
        }
    }
}

TEST_F(Tournament, AnOpponentHoldingThePlayersFirstFighterIsTossedNotTakenForThePlayer) {
    tm.EnterTournament({4, 9});
    // Match 1 pits a team with the player's first fighter against another.
    auto data = tm.GetData();
    auto& r0 = data["RoundResult"][0]["Data"];
    // Ids 4 and 5 of round 0 are team 2, the first team of match 1. It now shares fighter 4 with
    // the player's team but not fighter 9.
    r0[4] = 4;
    r0[5] = 11;
    tm.SetData(safejson::Dump(data));
    ASSERT_TRUE(tm.IsInTournament());
    int firstTeamWins = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Loaded again for every seed, since a reported result moves the tournament on.
        tm.SetData(safejson::Dump(data));
        eng::Random::InitState(seed);
        uint64_t draws = eng::Random::DrawCount();
        tm.OnMatchResult(true);
        EXPECT_EQ(eng::Random::DrawCount() - draws, 7u);
        EXPECT_EQ(Team(Round(1), 0), (std::array<int, 2>{4, 9}));
        firstTeamWins += Team(Round(1), 1) == (std::array<int, 2>{4, 11});
    }
    // Forty even tosses give about 20 wins, and the wide bounds allow for chance. Had the team
    // been taken for the player, the reported win would have carried it through all 40 times.
    EXPECT_GT(firstTeamWins, 5);
    EXPECT_LT(firstTeamWins, 35) << "a coin toss, not the player's result";

    // A lost tournament saved before the knock-out flag was kept, won by that look-alike team.
    auto lost = data;
    // Without the flag, the claim has to be judged from the final's winner. That is {4, 11}
    // against the player's {4, 9}, so comparing the first fighter alone would wrongly grant the
    // cup.
    lost.erase("PlayerEliminated");
    lost["CurrentRound"] = 4;
    lost["RoundResult"][4]["Data"] = nlohmann::ordered_json::array({4, 11});
    tm.SetData(safejson::Dump(lost));
    EXPECT_TRUE(tm.IsTournamentEnded());
    EXPECT_FALSE(tm.CanClaimReward()) << "the player's team is both of its fighters";
}

TEST_F(Tournament, OldAndDamagedSavesAbandonTheTournament) {
    tm.EnterTournament({4, 9});
    tm.OnMatchResult(true);
    const auto running = tm.GetData();
    // Works on a copy of the running save, so each case differs from a good one by a single
    // change.
    auto edited = [&](auto change) {
        auto j = running;
        change(j);
        return safejson::Dump(j);
    };
    struct Case {
        const char* name;
        std::string text;
        bool stillRunning;
    };
    const Case cases[] = {
        {"version 3", safejson::Dump(running), true},
        {"version 3 from before the knock-out flag", edited([](auto& j) { j.erase("PlayerEliminated"); }),
         true},
        {"version 2", edited([](auto& j) { j["SAVE_VERSION"] = 2; }), false},
        {"no version", edited([](auto& j) { j.erase("SAVE_VERSION"); }), false},
        {"a round of the wrong size", edited([](auto& j) { j["RoundResult"][2]["Data"].erase(0); }), false},
        {"four rounds", edited([](auto& j) { j["RoundResult"].erase(4); }), false},
        {"the player not heading the round", edited([](auto& j) { j["RoundResult"][1]["Data"][0] = 12; }),
         false},
        {"one fighter", edited([](auto& j) { j["PlayerFighterIds"] = nlohmann::ordered_json::array({4}); }),
         false},
        {"a round past the final", edited([](auto& j) { j["CurrentRound"] = 9; }), false},
        {"a bad id", edited([](auto& j) { j["RoundResult"][0]["Data"][7] = -8; }), false},
        {"not JSON", "{\"SAVE_VERSION\":3,", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm.SetData(c.text);
        EXPECT_EQ(tm.IsInTournament(), c.stillRunning);
        // Expected for the intact save as well: loading leaves the section marked as changed.
        EXPECT_TRUE(tm.DataChanged());
        EXPECT_EQ(tm.Data().SAVE_VERSION, 3);
        ASSERT_EQ(tm.GetAllResult().size(), 5u);
        // Even a rejected save leaves five rounds of the right sizes, so code that indexes into
        // them stays within bounds.
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Round(r).size(), TournamentManager::RoundSize(r));
        EXPECT_GE(tm.CurrentRound(), 0);
        EXPECT_LE(tm.CurrentRound(), 4);
        if (c.stillRunning) {
            // The saved tournament had one win, so it resumes in round 1 against team 1.
            EXPECT_EQ(tm.CurrentRound(), 1);
            EXPECT_EQ(tm.GetOpponent(), (std::array<int, 2>{Round(1)[2], Round(1)[3]}));
        }
        // Whatever was loaded, a new tournament starts clean.
        tm.EnterTournament({4, 9});
        EXPECT_EQ(tm.CurrentRound(), 0);
        EXPECT_TRUE(tm.GetOpponent());
    }
}

TEST_F(Tournament, VersionTwoKeepsRoundAndDifficultyAndGetsEmptyRounds) {
    // This older form has no rounds at all. The tournament is given up by emptying the player's
    // team, while round 2 and the difficulty, where 2 reads as HARD, are kept.
    tm.SetData(R"({"SAVE_VERSION":2,"PlayerFighterIds":[4,9],"CurrentRound":2,"CurrentDifficult":2})");
    EXPECT_FALSE(tm.IsInTournament());
    EXPECT_EQ(tm.CurrentRound(), 2);
    EXPECT_EQ(tm.GetCurrentDifficult(), GameDifficult::HARD);
    for (int r = 0; r < 5; ++r)
        for (int id : Round(r)) EXPECT_EQ(id, 0);
    auto saved = tm.GetData();
    EXPECT_EQ(saved["SAVE_VERSION"], 3);
    EXPECT_TRUE(saved["PlayerFighterIds"].empty());

    TournamentManager fresh;
    // An empty text is a first start: no tournament, round 0 and medium difficulty.
    fresh.SetData("");
    EXPECT_FALSE(fresh.IsInTournament());
    EXPECT_EQ(fresh.GetCurrentDifficult(), GameDifficult::MEDIUM);
    EXPECT_EQ(fresh.CurrentRound(), 0);
}

TEST_F(Tournament, MissingRewardContentStillEndsTheTournament) {
    GlobalInfo::I()->_ConfigGameMode[1].Rewards.clear();
    tm.EnterTournament({4, 9});
    for (int r = 0; r < 4; ++r) tm.OnMatchResult(true);
    int called = 0;
    // With no reward there is no popup to wait for, so the continuation runs at once. The claim
    // still succeeds and ends the tournament, so the player is not stuck in a finished one.
    EXPECT_TRUE(tm.ClaimReward([&] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(tm.IsInTournament());
}

}  // namespace
