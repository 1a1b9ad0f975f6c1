// The one running tournament, the save section "tournament": a knock-out of 16 teams of two
// fighters over four rounds. The player plays only the own team's matches; every other match
// is a coin toss, and once the player loses the rest is decided at once. The player's team is
// team 0 of every round it reaches and is told apart by both fighter ids and by whether it was
// knocked out, so an opponent team holding the player's fighters (small rosters refill the
// draw) is never taken for it. Main thread only.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/framework/Singleton.h"
#include "foundation/save/ISaveData.h"

class TournamentManager : public Singleton<TournamentManager>, public ISaveData {
public:
    static constexpr const char* SAVE_KEY = "tournament";
    static constexpr int CURRENT_SAVE_VERSION = 3;
    static constexpr int EndRound = 5;
    static constexpr int MaxParticipation = 16;
    static constexpr const char* RewardLocation = "TournamentMenu";

    struct TournamentRoundResult {
        std::vector<int> Data;  // team t = entries 2t and 2t + 1; -1 while undecided
        template <class Ar>
        void Serialize(Ar& ar) {
            ar("Data", Data);
        }
    };

    struct SaveGameData {
        int SAVE_VERSION = CURRENT_SAVE_VERSION;
        std::optional<std::vector<int>> PlayerFighterIds;  // none or empty: no tournament
        int CurrentRound = 0;                              // 0-3 the player's next match, 4 decided
        std::optional<std::vector<TournamentRoundResult>> RoundResult;
        GameDifficult CurrentDifficult = GameDifficult::MEDIUM;
        // Set when the player's team loses; older saves without it read false.
        bool PlayerEliminated = false;

        template <class Ar>
        void Serialize(Ar& ar) {
            ar("SAVE_VERSION", SAVE_VERSION);
            ar("PlayerFighterIds", PlayerFighterIds);
            ar("CurrentRound", CurrentRound);
            ar("RoundResult", RoundResult);
            ar("CurrentDifficult", CurrentDifficult);
            ar("PlayerEliminated", PlayerEliminated);
        }
    };

    TournamentManager() = default;

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }
    const SaveGameData& Data() const { return mData; }

    // A new tournament with the player's two fighters against 15 drawn teams.
    void EnterTournament(const std::vector<int>& playerIds);
    // The player's match of the current round is over; the round's other matches are tossed.
    void OnMatchResult(bool win);
    bool IsInTournament() const;
    // The player's next opponents; none once the tournament is decided.
    std::optional<std::array<int, 2>> GetOpponent() const;
    std::vector<int> GetPlayerIds() const;
    // The entries of one round (empty for a round that does not exist).
    const std::vector<int>& GetRoundFighters(int round) const;
    const std::vector<TournamentRoundResult>& GetAllResult() const;
    GameDifficult GetCurrentDifficult() const { return mData.CurrentDifficult; }
    int CurrentRound() const { return mData.CurrentRound; }
    // The player's team is the champion.
    bool CanClaimReward() const;
    bool IsTournamentEnded() const;
    std::array<int, 2> GetWinTournamentCharacter() const;
    // Grants the mode's reward for the entry difficulty when the player is champion (callback
    // when its popup closes) and in every case leaves the tournament.
    bool ClaimReward(std::function<void()> callback);

    // Entries of round r: 32 / 2^r.
    static size_t RoundSize(int round) { return static_cast<size_t>(32 >> round); }

private:
    void NewRounds(int fill);
    bool IsPlayerTeam(const std::vector<int>& round, size_t team) const;
    void DecideRound(bool win);
    bool RecordIsSound() const;

    SaveGameData mData;
    bool mDataChanged = false;
};
