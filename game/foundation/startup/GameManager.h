// The application's root component in the start scene: drives the start-up (screen stack,
// tables, save sections and load, the main menu, the first play of a fresh save, system
// options) and the life cycle (auto-save, one save per interruption, sessions, local
// notifications); holds the line-ups of the next battle (two fighter ids a side, -1 for an
// empty slot; not saved) and the helpers the battle reads.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/device/Notifications.h"
#include "foundation/framework/Singleton.h"
#include "foundation/framework/Utility.h"

class BaseUIMenu;

class GameManager : public SingletonMono<GameManager> {
public:
    enum class eLocalNotificationType { DailyReward = 0, FreeCasino = 1, FreeMoney = 2, FreeHero = 3, NUM = 4 };

    static constexpr int BeginDayLimitNotice = 7;
    static constexpr int EndDayLimitNotice = 22;
    static constexpr const char* LocalNotificationTypeExtraParam = "from_type";
    static constexpr double NewSessionAbsenceSeconds = 900;
    static constexpr float AutoSaveInterval = 5;
    static constexpr int BannerHeight = 70;
    static constexpr int TargetFrameRate = 45;
    static inline std::string LocalNotificationChannelID;

    static inline std::array<int, 2> P1FighterID{-1, -1};
    static inline std::array<int, 2> P2FighterID{-1, -1};

    // Whether a battle exists. The battle installs its probe; until then there is none.
    static inline std::function<bool()> BattleExists;
    // Device clock in seconds, for the absence of an interruption (tests put a fake one here).
    static inline double (*ClockSeconds)() = &Utility::GetCurrentTimeSecond;

    eng::Ref<eng::Component> UICamera;  // the camera the screens render with

    // The id of a record drawn uniformly among the AI table's records of the current game
    // mode's difficulty; -1 when the table has none.
    static int RandomAILevel();
    // More than one battle has been started.
    static bool CanShowInterstitial();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void Serialize(eng::Archive& ar) override;

    void OnBannerChanged(bool show);
    // A launch from a notification: reports it, and the "Free Hero" one gives a fighter once.
    void CheckNotificationReturn();
    void InitNotificationData();
    void StartLocalNotification();
    void StopLocalNotification();

    bool inited() const { return mInited; }
    double lastInterruptTime() const { return mLastInterruptTime; }

    // The drag threshold scaled by dpi / 80 (rounded half to even); unchanged when the dpi is
    // unknown (0 or less).
    static int ScaledDragThreshold(int threshold, float dpi);
    // Moves a local fire time out of the night by whole hours: from 22:00 on to the 7 o'clock
    // hour of the next morning, before 07:00 to the 7 o'clock hour (23:30 -> 07:30, 05:10 -> 07:10).
    static eng::DateTime ShiftIntoDay(eng::DateTime local);
    // The four notifications due from `localNow` (device local) and `utcNow`, in id order,
    // those with nothing to announce left out.
    static std::vector<eng::notifications::Notification> BuildNotifications(eng::DateTime localNow, eng::DateTime utcNow);
    // The value of `key` in a notification's extra text ("from_type=3"); nullopt when absent.
    static std::optional<std::string> ExtraParam(const std::string& extra, const std::string& key);

private:
    void OnConfigReady(BaseUIMenu* splash);
    // A content error: nothing more starts (no save is read or written) and the run ends with a
    // failure.
    void StopStartUp(const std::string& error);
    void SetupSystem();
    void SaveInterrupt();
    static bool BattleRunning() { return BattleExists && BattleExists(); }
    eng::Routine CRFirstPlay();
    eng::Routine CRAutoSave();

    bool mInited = false;
    bool mSaveInInterrupt = false;
    double mLastInterruptTime = -1;
    std::vector<eng::notifications::Channel> mNotificationChannel;
};
