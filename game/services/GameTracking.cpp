// Analytics helpers over TrackingManager.
#include "services/GameTracking.h"

#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "services/TrackingManager.h"

namespace {
std::string FighterName(int id) {
    auto& table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr;
    return r ? r->name : std::to_string(id);
}
}  // namespace

void GameTracking::EarnVirtualCurrency(CurrencyType type, int amount) {
    TrackingManager::I()->TrackEvent(EARN_EVENT, {{CURRENCY_PARAM, ToString(type)}, {VALUE_PARAM, (long long)amount}});
}

void GameTracking::SpendVirtualCurrency(CurrencyType type, int amount) {
    TrackingManager::I()->TrackEvent(SPEND_EVENT, {{CURRENCY_PARAM, ToString(type)}, {VALUE_PARAM, (long long)amount}});
}

void GameTracking::TrackUnlockFighter(int fighterID, FighterUnlockReason reason, const std::string& location) {
    TrackingManager::I()->TrackEvent(
        "UNLOCK_CHAR", {{"character", FighterName(fighterID)}, {"unlock_type", ToString(reason)}, {"location", location}});
}

void GameTracking::TrackBuySingleFighter(int fighterID) {
    TrackingManager::I()->TrackEvent("SINGLE_PACK", "name", FighterName(fighterID));
}

void GameTracking::TrackGameSession() {
    GameData::I()->IncreaseCurrentSession();
    TrackingManager::I()->TrackEvent("game_session", {{"num", (long long)GameData::I()->GetCurrentSessionNumber()}});
}

void GameTracking::EnterPolicy() { TrackingManager::I()->TrackEvent("ENTER_POLICY"); }

void GameTracking::ExitPolicy() { TrackingManager::I()->TrackEvent("EXIT_POLICY"); }

void GameTracking::TrackLunchFromLocalPush(int fromType) {
    static const char* const kNames[] = {"DailyReward", "FreeCasino", "FreeMoney", "FreeHero", "NUM"};
    std::string name = fromType >= 0 && fromType <= 4 ? kNames[fromType] : std::to_string(fromType);
    TrackingManager::I()->TrackEvent("launch_localnotice", "type", name);
}

void GameTracking::TrackDailyReward(int day) {
    TrackingManager::I()->TrackEvent("daily_reward", {{"day", (long long)day}});
    if (day >= 1) TrackingManager::I()->TrackEvent("daily_reward_day" + std::to_string(day));
}

void GameTracking::TrackDailyMission(int id) {
    TrackingManager::I()->TrackEvent("daily_mission", {{"id", (long long)id}});
    if (id == 4) TrackingManager::I()->TrackEvent("daily_mission_4");
}

void GameTracking::TrackCasino(CasinoRules::SpinType spinType) {
    TrackingManager::I()->TrackEvent("CASINO", "currency", CasinoRules::SpinTypeName(spinType));
}
