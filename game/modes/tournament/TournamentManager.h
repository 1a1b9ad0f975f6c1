// The tournament, as far as the start-up needs it: the "tournament" save section (a new record,
// and older records abandoning the tournament they held). The bracket comes with the modes.
#pragma once
#include "foundation/framework/Singleton.h"
#include "foundation/save/JsonRecordSection.h"

class TournamentManager : public Singleton<TournamentManager>, public JsonRecordSection {
public:
    static constexpr const char* SAVE_KEY = "tournament";
    static constexpr int CURRENT_SAVE_VERSION = 3;
    TournamentManager();
};
