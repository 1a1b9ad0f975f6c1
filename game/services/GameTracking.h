// The game's analytics: the start scene's tracking manager, which registers the limited names
// before the back ends start and keeps the "tracking" save section (five counters that nothing
// changes; carried in the save as they are), and one static reporter per game event, each
// building the event's name and parameters and sending them through TrackingManager::I().
// Numbers go as 32-bit integers unless noted; enum values as their names. Main thread.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "foundation/GameEnums.h"
#include "foundation/save/ISaveData.h"
#include "foundation/startup/GameManager.h"
#include "modes/casino/CasinoRules.h"
#include "services/TrackingManager.h"

class GameTracking : public TrackingManager, public ISaveData {
public:
    static constexpr const char* SAVE_KEY = "tracking";
    static constexpr const char* IAP_CLICKED = "IAP_CLICKED";

    struct SaveData {
        int32_t InterstitialViewed = 0;
        int32_t RewardedVideoViewed = 0;
        int32_t BannerClicked = 0;
        int32_t InterstitialClicked = 0;
        int32_t RewardedVideoClicked = 0;
        template <class Ar>
        void Serialize(Ar& ar) {
            ar("InterstitialViewed", InterstitialViewed);
            ar("RewardedVideoViewed", RewardedVideoViewed);
            ar("BannerClicked", BannerClicked);
            ar("InterstitialClicked", InterstitialClicked);
            ar("RewardedVideoClicked", RewardedVideoClicked);
        }
        bool operator==(const SaveData&) const = default;
    };

    // The start scene's object (null when the scene has none).
    static GameTracking* Instance();

    std::string AppflyerKey() const override;
    std::string AppflyerAppId() const override;
    void OnDestroy() override;

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }
    const SaveData& Record() const { return mSaveData; }

    // "PLAY_<mode>" {"difficulty"[, "value" = mission id]}, then "PLAY" {"mode"[, "story_stage"]}.
    static void TrackPlayMode();
    // "WIN_<mode>", then "WIN" {"mode"[, "story_stage"]}.
    static void TrackWinMode();
    // "LOSE_<mode>", then "LOSE" {"mode"[, "story_stage"]}.
    static void TrackLoseMode();
    // "USE_CHAR" {"character"} for each id of the line-up that is 0 or more.
    static void TrackPlayedFighter(std::span<const int> fighterID);
    static void TrackClickIAP(const std::string& packID);
    static void TrackUnlockFighter(int fighterID, FighterUnlockReason reason, const std::string& location);
    static void TrackBuySingleFighter(int fighterID);
    // "STORY_MODE_30" at 30 or "FIRST_STORY_WIN" at 1, then always "STORY_MODE" {"progress"}.
    static void TrackStoryModeProgress(int progress);
    // "STORY_LEVEL_1STWIN" {"mission", "count" = the play count as a 16-bit integer}.
    static void TrackStoryModeFirstWinAtLevel(int missionId);
    static void TrackStoryModeLevelFirstPlayResult(int missionId, const std::string& resultStatus);
    // "daily_reward" {"day"}, then "daily_reward_<day>" from day 1 on.
    static void TrackDailyReward(int day);
    // "daily_mission" {"id"}, then "daily_mission_4" for mission 4.
    static void TrackDailyMission(int id);
    // "CASINO" {"currency" = the spin type's name}.
    static void TrackCasino(CasinoRules::SpinType spinType);
    // Counts a session first, then "game_session" {"num"} (1 on a fresh save).
    static void TrackGameSession();
    static void TrackLunchFromLocalPush(GameManager::eLocalNotificationType fromType);
    // The analytics service's standard currency events and parameter names, to both back ends.
    static void EarnVirtualCurrency(CurrencyType _type, int _amount);
    static void SpendVirtualCurrency(CurrencyType _type, int _amount);
    static void EnterPolicy();
    static void ExitPolicy();

protected:
    void InitTracking() override;

private:
    SaveData mSaveData;
    bool mDataChanged = false;
};
