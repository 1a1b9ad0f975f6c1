// The game-event reporters.
#include "services/GameTracking.h"

#include "engine/core/Log.h"
#include "engine/sdk/EventAnalytics.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "modes/story/StoryModeMenu.h"

namespace {
using Analytics = eng::sdk::EventAnalytics;

// The reporters in this file all send through here, so an event's name and parameters are built by
// the caller and handed to the tracking manager in one place. It uses the manager without a null
// check, so the start scene's object must exist before anything is reported. Events without
// parameters rely on the empty default.
void Send(const std::string& name, const TrackingParams& params = {}) {
    TrackingManager::I()->TrackEvent(name, params);
}

// The record's name, or nothing (logged) for an id without one.
std::optional<std::string> FighterName(int id, const char* event) {
    // A table that is not there and an id without a record take the same path: a warning and no
    // name, which makes the callers drop the event.
    auto& table = ConfigDataManager::configFighter;
    if (const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr) return r->name;
    eng::log::Warning("analytics: ", event, " for fighter ", id, " without a record: not sent");
    return std::nullopt;
}

// The story mission being played; none (story parameters left out, logged) when none is chosen.
const StoryModeMission* StoryMission(GameMode mode) {
    // Other modes return null silently; only a story event without a mission is worth a warning.
    // Callers treat both nulls alike and leave the story parameters out.
    if (mode != GameMode::STORY) return nullptr;
    const StoryModeMission* m = StoryModeMenu::CurrentMission();
    if (!m) eng::log::Warning("analytics: a story event without a chosen mission: sent without the mission");
    return m;
}

// The mode events' common parameters: the mode, and in story mode the mission's stage.
TrackingParams ModeParams(GameMode mode) {
    // In story mode with mission 5 the list also gets "story_stage" = "stage5".
    TrackingParams p{{"mode", ToString(mode)}};
    if (const StoryModeMission* m = StoryMission(mode))
        p.emplace_back("story_stage", "stage" + std::to_string(m->MissionID));
    return p;
}

// The mode is read once so that both events describe the same mode. With "WIN" as the prefix, the
// first event carries the mode in its name and the second carries it as a parameter, which allows
// counting per mode or over all modes.
void TrackModeResult(const char* prefix) {
    GameMode mode = GameData::I()->CurrentGameMode();
    Send(std::string(prefix) + "_" + ToString(mode));
    Send(prefix, ModeParams(mode));
}
}  // namespace

void GameTracking::TrackPlayMode() {
    GameData* data = GameData::I();
    GameMode mode = data->CurrentGameMode();
    TrackingParams p{{"difficulty", ToString(data->GetDifficulty(mode))}};
    // The mission goes out here as a bare number under "value", while the "PLAY" event below
    // carries it as "stage" text. The braces make a MissionID type wider than 32 bits a compile
    // error instead of a silent cut.
    if (const StoryModeMission* m = StoryMission(mode)) p.emplace_back("value", int32_t{m->MissionID});
    Send("PLAY_" + ToString(mode), p);
    Send("PLAY", ModeParams(mode));
}

void GameTracking::TrackWinMode() {
    TrackModeResult("WIN");
}

void GameTracking::TrackLoseMode() {
    TrackModeResult("LOSE");
}

void GameTracking::TrackPlayedFighter(std::span<const int> fighterID) {
    for (int id : fighterID) {
        // Negative ids are dropped before the name lookup, so they do not log a warning about a
        // record that is not there.
        if (id < 0) continue;
        // Each id is sent on its own, so a fighter listed twice is reported twice, and one without
        // a record does not stop the rest.
        if (auto name = FighterName(id, "USE_CHAR")) Send("USE_CHAR", {{"character", *name}});
    }
}

void GameTracking::TrackClickIAP(const std::string& packID) {
    Send(IAP_CLICKED, {{"pack", packID}});
}

void GameTracking::TrackUnlockFighter(int fighterID, FighterUnlockReason reason,
                                      const std::string& location) {
    // Without a fighter record the whole event is dropped, including the reason and location.
    if (auto name = FighterName(fighterID, "UNLOCK_CHAR"))
        Send("UNLOCK_CHAR",
             {{"character", *name}, {"unlock_type", ToString(reason)}, {"location", location}});
}

void GameTracking::TrackBuySingleFighter(int fighterID) {
    if (auto name = FighterName(fighterID, "SINGLE_PACK")) Send("SINGLE_PACK", {{"name", *name}});
}

void GameTracking::TrackStoryModeProgress(int progress) {
    // Both milestones compare for equality, so a progress of 31 sends only the general event; a
    // caller that skips from 29 to 31 never reports the 30 milestone.
    if (progress == 30)
        Send("STORY_MODE_30");
    else if (progress == 1)
        Send("FIRST_STORY_WIN");
    Send("STORY_MODE", {{"progress", int32_t{progress}}});
}

void GameTracking::TrackStoryModeFirstWinAtLevel(int missionId) {
    // The count keeps its 16-bit type on the way into the parameters, unlike the mission id beside
    // it, which is sent as 32 bits.
    int16_t count = GameData::I()->GetStoryMissionPlayTime(missionId);
    Send("STORY_LEVEL_1STWIN", {{"mission", int32_t{missionId}}, {"count", count}});
}

void GameTracking::TrackStoryModeLevelFirstPlayResult(int missionId, const std::string& resultStatus) {
    Send("STORY_LEVEL_1STRESULT", {{"mission", int32_t{missionId}}, {"result", resultStatus}});
}

void GameTracking::TrackDailyReward(int day) {
    Send("daily_reward", {{"day", int32_t{day}}});
    // Day 3 sends "daily_reward_day3" as a second event; day 0 or a negative day sends only the
    // general one.
    if (day >= 1) Send("daily_reward_day" + std::to_string(day));
}

void GameTracking::TrackDailyMission(int id) {
    Send("daily_mission", {{"id", int32_t{id}}});
    // Only mission 4 has an event of its own; its general event is still sent first.
    if (id == 4) Send("daily_mission_4");
}

void GameTracking::TrackCasino(CasinoRules::SpinType spinType) {
    Send("CASINO", {{"currency", CasinoRules::SpinTypeName(spinType)}});
}

void GameTracking::TrackGameSession() {
    GameData::I()->IncreaseCurrentSession();
    Send("game_session", {{"num", int32_t{GameData::I()->GetCurrentSessionNumber()}}});
}

void GameTracking::TrackLunchFromLocalPush(GameManager::eLocalNotificationType fromType) {
    // The names are matched to the enum by position, so a new or moved notification type needs the
    // same change in this list, or launches are reported under the wrong name.
    Send("launch_localnotice",
         {{"type", EnumName(fromType, {"DailyReward", "FreeCasino", "FreeMoney", "FreeHero", "NUM"})}});
}

void GameTracking::EarnVirtualCurrency(CurrencyType _type, int _amount) {
    // The event and parameter names come from the analytics library's constants, because the
    // service recognises its standard currency events by those exact names.
    Send(Analytics::kEventEarnVirtualCurrency, {{Analytics::kParameterVirtualCurrencyName, ToString(_type)},
                                                {Analytics::kParameterValue, int32_t{_amount}}});
}

void GameTracking::SpendVirtualCurrency(CurrencyType _type, int _amount) {
    // The amount is passed on as given, without a change of sign; the event name alone tells
    // spending from earning.
    Send(Analytics::kEventSpendVirtualCurrency, {{Analytics::kParameterVirtualCurrencyName, ToString(_type)},
                                                 {Analytics::kParameterValue, int32_t{_amount}}});
}

void GameTracking::EnterPolicy() {
    Send("ENTER_POLICY");
}

void GameTracking::ExitPolicy() {
    Send("EXIT_POLICY");
}
