// The player's daily state, the save section "dailytask": the daily missions' progress and
// claims, the free fighter trials used today and the way through the daily login gifts. The
// day is the server clock's (TimeServer): nothing resets before a time service has answered,
// and a new date starts the missions and trials over and makes the next gift due. The
// countdown shown to the player (NextResetRemainSeconds) follows the device clock. Main thread
// only; a scene component of the start scene that lives for the run.
#pragma once
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/data/RecordIO.h"
#include "foundation/framework/Singleton.h"
#include "foundation/reward/RewardData.h"
#include "foundation/save/ISaveData.h"

struct ConfigDailyMissionRecord;

class DailyTaskManager : public SingletonMono<DailyTaskManager>, public ISaveData {
public:
    static constexpr const char* SAVE_KEY = "dailytask";
    static constexpr int CURRENT_SAVE_VERSION = 1;
    static constexpr float ResetCheckInterval = 60.f;
    static constexpr const char* MissionLocation = "Popup/DailyTaskPopup";
    static constexpr const char* GiftLocation = "Popup/DailyGiftPopup";
    // The missions the game counts: versus and tournament battles launched, wheel spins (ten
    // for a ten-spin) and the other missions' claims.
    static constexpr int VersusMissionId = 1;
    static constexpr int TournamentMissionId = 2;
    static constexpr int SpinMissionId = 4;
    static constexpr int ClaimMissionId = 5;

    struct SaveGameData {
        int SAVE_VERSION = CURRENT_SAVE_VERSION;
        int CurrentDay = -1;  // day of the year (1-366) of the server clock at the last reset
        record::PairDict<int, int> DailyMissionProgress;
        record::PairDict<int, bool> DailyMissionClaimed;
        int FreeTryUsed = 0;
        int DailyRewardDayChecked = -1;  // CurrentDay when the last gift was claimed
        int DailyRewardClaimedTime = 0;  // gifts claimed so far: the index of the next one
        // The server year at the last reset, so the same day a year later is a new day; -1 in
        // saves from before it was kept (then only the day is compared).
        int CurrentYear = -1;

        template <class Ar>
        void Serialize(Ar& ar) {
            ar("SAVE_VERSION", SAVE_VERSION);
            ar("CurrentDay", CurrentDay);
            ar("DailyMissionProgress", DailyMissionProgress);
            ar("DailyMissionClaimed", DailyMissionClaimed);
            ar("FreeTryUsed", FreeTryUsed);
            ar("DailyRewardDayChecked", DailyRewardDayChecked);
            ar("DailyRewardClaimedTime", DailyRewardClaimedTime);
            ar("CurrentYear", CurrentYear);
        }
    };

    // Missions changed in a way that may change what can be claimed.
    static inline eng::Event<> EventOnDailyMissionUpdated;
    // A daily gift was claimed.
    static inline eng::Event<> EventDailyRewardUpdated;

    void Start() override;
    void OnDestroy() override;

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }
    const SaveGameData& Data() const { return mData; }

    // Daily missions (ids of the mission table).
    void UpdateMissionProgress(int id, int amount);
    bool CanClaimMission(int id);
    int GetMissionProgress(int id) const;
    bool IsMissionClaimed(int id);
    // Grants the mission's reward once a day; the multiplier does not apply to a fighter.
    bool ClaimMisson(int id, int multiplier);
    // Every mission back to 0 and unclaimed; the day, the trials and the gift stay.
    void ResetDailyMission();

    // The daily reset on the server clock; nothing without a server answer.
    void CheckReset();
    void CheckReset(eng::DateTime serverNow);
    // Checks at the first frame the server time is known, then every `interval` seconds.
    eng::Routine CRCheckReset(float interval);

    // Free fighter trials: GameRemoteConfig's MaxTrialPerDay a day.
    bool CanFreeTry() const;
    void UseFreeTry();

    // Seconds from now (device UTC) to the next UTC midnight.
    static double NextResetRemainSeconds();
    static double NextResetRemainSeconds(eng::DateTime utcNow);

    // The daily login gift: one per server day, in list order, never twice a day.
    bool HasDailyReward() const;
    // The next gift (the alternative entry for a fighter the player owns); none past the list.
    std::optional<RewardData> GetCurrentDailyReward() const;
    void ClaimDailyReward(int rewardMultiplier);
    int GetDailyRewardClaimedTime() const { return mData.DailyRewardClaimedTime; }

    // The day of the year, 1 to 366.
    static int DayOfYear(eng::DateTime t);

private:
    ConfigDailyMissionRecord* FindMission(int id) const;
    void RangeCheck();
    void AddTableMissions();

    SaveGameData mData;
    bool mDataChanged = false;
};
