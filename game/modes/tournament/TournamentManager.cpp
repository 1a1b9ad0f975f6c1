// The tournament section's new record and its version step.
#include "modes/tournament/TournamentManager.h"

#include "foundation/GameEnums.h"

namespace {
void FillNewRecord(nlohmann::ordered_json& r) {
    if (!r.contains("SAVE_VERSION")) {
        // A new record: no tournament running.
        r["SAVE_VERSION"] = TournamentManager::CURRENT_SAVE_VERSION;
        r["CurrentRound"] = 0;
        r["CurrentDifficult"] = static_cast<int>(GameDifficult::MEDIUM);
        return;
    }
    const auto& v = r["SAVE_VERSION"];
    if (!v.is_number_integer() || v.get<int64_t>() <= 2) {
        r.erase("PlayerFighterIds");
        r.erase("RoundResult");
        r["SAVE_VERSION"] = TournamentManager::CURRENT_SAVE_VERSION;
    }
}
}  // namespace

TournamentManager::TournamentManager() : JsonRecordSection(SAVE_KEY, false, FillNewRecord) {}
