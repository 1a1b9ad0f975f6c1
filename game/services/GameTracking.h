// The game's analytics helpers: currency earn/spend, fighter unlocks, sessions, the policy notice,
// launches from a local notification, daily gifts and missions, and wheel spins.
#pragma once
#include <string>

#include "foundation/GameEnums.h"
#include "modes/casino/CasinoRules.h"

class GameTracking {
public:
    // The analytics service's standard currency events and parameters.
    static constexpr const char* EARN_EVENT = "earn_virtual_currency";
    static constexpr const char* SPEND_EVENT = "spend_virtual_currency";
    static constexpr const char* CURRENCY_PARAM = "virtual_currency_name";
    static constexpr const char* VALUE_PARAM = "value";

    static void EarnVirtualCurrency(CurrencyType type, int amount);
    static void SpendVirtualCurrency(CurrencyType type, int amount);
    static void TrackUnlockFighter(int fighterID, FighterUnlockReason reason, const std::string& location);
    static void TrackBuySingleFighter(int fighterID);
    static void TrackGameSession();
    static void EnterPolicy();
    static void ExitPolicy();
    // "launch_localnotice" with the notification type's name (its number when it has none).
    static void TrackLunchFromLocalPush(int fromType);
    // "daily_reward" with the number of gifts claimed before this one, then "daily_reward_day"
    // followed by that number from the second gift on.
    static void TrackDailyReward(int day);
    // "daily_mission" with the mission id, then "daily_mission_4" for the wheel mission.
    static void TrackDailyMission(int id);
    // "CASINO" with the spin type's name.
    static void TrackCasino(CasinoRules::SpinType spinType);
};
