// The tournament's draw, rounds, reward and its save section with the version step.
#include "modes/tournament/TournamentManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Extensions.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"

namespace {
// Plays a knockout bracket kept as one list of fighter ids per round and stored in a save section.
// Team t of a round sits at 2t and 2t + 1, and teams 2p and 2p + 1 meet for place p of the next
// round. EnterTournament fills round 0, OnMatchResult moves winners on, and ClaimReward ends the
// run. The player's team stays at place 0 while it wins, which the opponent, reward and load
// checks rely on.
constexpr int kLastMatchRound = 3;

// Takes out one copy at most; an id that is not in the pool, such as -1, changes nothing.
void RemoveFirst(std::vector<int>& pool, int id) {
    if (auto it = std::find(pool.begin(), pool.end(), id); it != pool.end()) pool.erase(it);
}

// Brings back the full roster, the player's own fighters included, so a small roster can repeat
// fighters across teams.
void Refill(std::vector<int>& pool) {
    pool = ConfigDataManager::availableFighters;
    IListExtensions::Shuffle(pool);
}
}  // namespace

void TournamentManager::RegisterSaveData() {
    SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this);
}

nlohmann::ordered_json TournamentManager::GetData() {
    return record::RecordWriter::Write(mData);
}

// A new draw fills with -1, which no fighter has, so an undecided place can be told from a decided
// one.
void TournamentManager::NewRounds(int fill) {
    std::vector<TournamentRoundResult> rounds(EndRound);
    for (int r = 0; r < EndRound; ++r) rounds[static_cast<size_t>(r)].Data.assign(RoundSize(r), fill);
    mData.RoundResult = std::move(rounds);
}

// DecideRound indexes the lists without checks of its own, so their number and sizes must be
// proven here first. An id of -1 is allowed as an empty place.
bool TournamentManager::RecordIsSound() const {
    if (!mData.RoundResult || mData.RoundResult->size() != EndRound) return false;
    for (int r = 0; r < EndRound; ++r) {
        const auto& d = (*mData.RoundResult)[static_cast<size_t>(r)].Data;
        if (d.size() != RoundSize(r)) return false;
        if (std::any_of(d.begin(), d.end(), [](int id) { return id < -1; })) return false;
    }
    return mData.CurrentRound >= 0 && mData.CurrentRound <= kLastMatchRound + 1;
}

void TournamentManager::SetData(const std::string& data) {
    mData = SaveGameData{};
    if (!data.empty()) mData.SAVE_VERSION = 0;  // a record that does not say its version is an old one
    ReadSectionRecord(data, SAVE_KEY, mData);
    // Older versions kept the bracket differently: their tournament is abandoned.
    if (mData.SAVE_VERSION <= 2) {
        mData.PlayerFighterIds.reset();
        mData.RoundResult.reset();
    }
    // Stamped after the version step, so the next save is not taken for an old record and dropped.
    mData.SAVE_VERSION = CURRENT_SAVE_VERSION;
    if (!mData.RoundResult) NewRounds(0);

    // A damaged bracket, or one the player's team does not head, cannot be played on.
    bool running = IsInTournament();
    bool sound = RecordIsSound();
    if (running && sound && mData.PlayerFighterIds->size() != 2) sound = false;
    // Past the last match there is no pairing left to check. Before it, an eliminated player is a
    // contradiction, because a loss decides all the remaining rounds at once.
    if (running && sound && mData.CurrentRound <= kLastMatchRound)
        sound = !mData.PlayerEliminated && IsPlayerTeam(GetRoundFighters(mData.CurrentRound), 0);
    if (!sound) {
        if (running)
            eng::log::Warning("save section ", SAVE_KEY, ": damaged bracket, the tournament is abandoned");
        mData.PlayerFighterIds.reset();
        mData.PlayerEliminated = false;
        mData.CurrentRound = std::clamp(mData.CurrentRound, 0, kLastMatchRound + 1);
        // Dropping the team and clamping the round may already have made the record sound; the
        // lists are replaced only if their shape or ids are still wrong.
        if (!RecordIsSound()) NewRounds(0);
    }
    mDataChanged = true;
}

void TournamentManager::EnterTournament(const std::vector<int>& playerIds) {
    NewRounds(-1);
    std::vector<int>& first = (*mData.RoundResult)[0].Data;
    // A short list counts its missing fighters as none.
    int p0 = playerIds.size() > 0 ? playerIds[0] : -1;
    int p1 = playerIds.size() > 1 ? playerIds[1] : -1;
    first[0] = p0;
    first[1] = p1;

    std::vector<int> pool = ConfigDataManager::availableFighters;
    RemoveFirst(pool, p0);
    RemoveFirst(pool, p1);
    IListExtensions::Shuffle(pool);
    // The first pass gives each rival team its first fighter (places 2, 4, 6 and so on), the
    // second its partner (3, 5, 7 and so on), so the partner draw can see whom to avoid.
    for (size_t s = 0; s < 2; ++s) {
        for (size_t j = 1; j < MaxParticipation; ++j) {
            if (pool.empty()) Refill(pool);
            if (s == 1) {
                // A team never holds one fighter twice.
                RemoveFirst(pool, first[2 * j]);
                // The pool may have held nothing but the team's first fighter, so it is refilled
                // and that fighter taken out again.
                if (pool.empty()) {
                    Refill(pool);
                    RemoveFirst(pool, first[2 * j]);
                }
            }
            // A roster of one fighter (or none) leaves the slot empty.
            if (pool.empty()) continue;
            first[2 * j + s] = pool.back();
            pool.pop_back();
        }
    }
    mData.CurrentRound = 0;
    mData.PlayerFighterIds = std::vector<int>{p0, p1};
    mData.PlayerEliminated = false;
    mData.CurrentDifficult = GameData::I()->GetDifficulty(GameMode::TOURNAMENT);
    mDataChanged = true;
}

bool TournamentManager::IsPlayerTeam(const std::vector<int>& round, size_t team) const {
    // Team t needs 2t + 2 ids in the list. The match below also depends on order: the same two
    // fighters swapped are not the player's team.
    if (!mData.PlayerFighterIds || mData.PlayerFighterIds->size() < 2 || round.size() < 2 * team + 2)
        return false;
    return round[2 * team] == (*mData.PlayerFighterIds)[0] &&
           round[2 * team + 1] == (*mData.PlayerFighterIds)[1];
}

void TournamentManager::OnMatchResult(bool win) {
    // A result with no match left, or on an unsound record, is ignored, since DecideRound writes
    // into the list of round r + 1.
    if (mData.CurrentRound > kLastMatchRound || mData.CurrentRound < 0 || !RecordIsSound()) return;
    DecideRound(win);
    // After a loss nothing waits for the player: the other rounds are tossed at once.
    while (!win && mData.CurrentRound <= kLastMatchRound) DecideRound(false);
    mDataChanged = true;
}

void TournamentManager::DecideRound(bool win) {
    int r = mData.CurrentRound;
    const std::vector<int>& cur = (*mData.RoundResult)[static_cast<size_t>(r)].Data;
    std::vector<int>& next = (*mData.RoundResult)[static_cast<size_t>(r + 1)].Data;
    mData.CurrentRound = r + 1;
    size_t firstTossed = 0;
    // Only the player's own match follows the result; a knocked-out team never plays again.
    if (!mData.PlayerEliminated && IsPlayerTeam(cur, 0)) {
        // With cur starting 7, 8, 3, 4, a win carries 7, 8 on and a loss 3, 4. The toss below then
        // starts at place 1, so it cannot overwrite this result.
        size_t winner = win ? 0 : 1;
        next[0] = cur[2 * winner];
        next[1] = cur[2 * winner + 1];
        if (!win) mData.PlayerEliminated = true;
        firstTossed = 1;
    }
    for (size_t p = firstTossed; p < next.size() / 2; ++p) {
        // The winner is a team index, not an id index: for p = 1 it is team 2 or 3, whose ids lie
        // at 4 and 5 or at 6 and 7.
        size_t winner = eng::Random::Range(0, 100) < 50 ? 2 * p : 2 * p + 1;
        next[2 * p] = cur[2 * winner];
        next[2 * p + 1] = cur[2 * winner + 1];
    }
}

bool TournamentManager::IsInTournament() const {
    return mData.PlayerFighterIds && !mData.PlayerFighterIds->empty();
}

std::optional<std::array<int, 2>> TournamentManager::GetOpponent() const {
    if (mData.CurrentRound > kLastMatchRound || mData.CurrentRound < 0) return std::nullopt;
    const std::vector<int>& round = GetRoundFighters(mData.CurrentRound);
    // A match takes two teams, so four ids. The player's team is at place 0, which makes team 1
    // the opponent.
    if (round.size() < 4) return std::nullopt;
    return std::array<int, 2>{round[2], round[3]};
}

std::vector<int> TournamentManager::GetPlayerIds() const {
    return mData.PlayerFighterIds ? *mData.PlayerFighterIds : std::vector<int>{};
}

const std::vector<int>& TournamentManager::GetRoundFighters(int round) const {
    // A lasting empty list lets the method return a reference even when there is no such round.
    static const std::vector<int> kNone;
    if (!mData.RoundResult || round < 0 || round >= static_cast<int>(mData.RoundResult->size())) return kNone;
    return (*mData.RoundResult)[static_cast<size_t>(round)].Data;
}

const std::vector<TournamentManager::TournamentRoundResult>& TournamentManager::GetAllResult() const {
    static const std::vector<TournamentRoundResult> kNone;
    return mData.RoundResult ? *mData.RoundResult : kNone;
}

bool TournamentManager::CanClaimReward() const {
    // The last list holds just the champion's place. The elimination flag is needed beside the id
    // match, because a refilled pool can give a rival team the player's two fighters.
    return IsInTournament() && !mData.PlayerEliminated && IsPlayerTeam(GetRoundFighters(EndRound - 1), 0);
}

bool TournamentManager::IsTournamentEnded() const {
    const std::vector<int>& champion = GetRoundFighters(EndRound - 1);
    // The champion's place holds -1 from the draw until the final is decided.
    return !champion.empty() && champion[0] >= 0;
}

std::array<int, 2> TournamentManager::GetWinTournamentCharacter() const {
    const std::vector<int>& champion = GetRoundFighters(EndRound - 1);
    if (champion.size() < 2) return {-1, -1};
    return {champion[0], champion[1]};
}

bool TournamentManager::ClaimReward(std::function<void()> callback) {
    bool champion = CanClaimReward();
    // Left before the grant: whatever the reward popup leads to, the cup is not offered again.
    mData.PlayerFighterIds.reset();
    mDataChanged = true;
    // False means no reward was due; the callback is then not run.
    if (!champion) return false;
    const auto& rewards = GlobalInfo::I()->GetConfigGameMode(GameMode::TOURNAMENT).Rewards;
    size_t i = static_cast<size_t>(mData.CurrentDifficult);
    // A difficulty without a configured reward still runs the callback and returns true, so the
    // caller's flow goes on without a grant.
    if (i >= rewards.size()) {
        eng::log::Error("content error: ", GlobalInfo::GAME_MODE_PATH, " has no tournament reward for ",
                        ToString(mData.CurrentDifficult));
        if (callback) callback();
        return true;
    }
    GameData::I()->ClaimReward(rewards[i]._Type, rewards[i].CurrentAmount(), RewardLocation, true,
                               std::move(callback));
    return true;
}
