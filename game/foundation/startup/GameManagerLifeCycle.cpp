// Application life cycle: the auto-save, one save per interruption, sessions after a long
// absence, the local notifications scheduled while paused, the "Free Hero" gift and the
// banner inset.
#include <charconv>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "foundation/GameEnums.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/startup/GameManager.h"
#include "menus/MainMenu.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/GameTracking.h"

namespace notif = eng::notifications;

namespace {
// Saves the game at intervals and around pauses, focus changes and exit, and brings the player
// back with notifications. A pause saves, notes the clock and schedules the notifications; the
// resume compares the clock, handles a launch from a notification and cancels what was scheduled.
// The pause, focus and quit handlers share mSaveInInterrupt, so an interruption that raises
// several of them writes one save. None of them saves before mInited is set.
constexpr int kLowImportance = 2;
constexpr double kDaySeconds = 86400;
constexpr double kFreeHeroDelay = 259200;  // 3 days
constexpr size_t kFreeHeroPoolTarget = 10;
constexpr const char* kSmallIcon = "notify_icon_small";

struct NoticeText {
    const char* title;
    const char* text;
};
// Indexed by notification type, so the order must match eLocalNotificationType.
constexpr NoticeText kTexts[] = {
    {"Daily Reward", "Receive your daily rewards!"},
    {"Free Spin", "Try you luck using free spin!"},
    {"Free Resource", "Receive your free diamond and gold!"},
    {"Free Hero", "Comeback and get free hero!"},
};
}  // namespace

eng::Routine GameManager::CRAutoSave() {
    for (;;) {
        co_await eng::WaitForSeconds(AutoSaveInterval);
        // Checked after the interval: a battle that outlasts the 5 seconds holds the save back
        // until it ends, and the next interval starts only after that save.
        auto ready = eng::WaitUntil([] { return MainMenu::HasVisitMainMenu() && !BattleRunning(); });
        co_await ready;
        SaveGameManager::I()->Save(true, true, true);
    }
}

void GameManager::SaveInterrupt() {
    mSaveInInterrupt = true;
    SaveGameManager::I()->Save(true, false, false);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // mInited is set after the save has been loaded, so an earlier pause neither writes a save
        // nor schedules anything.
        if (!mInited) return;
        eng::log::Info("[GameManager] paused");
        if (!mSaveInInterrupt) SaveInterrupt();
        // Noted even when a focus loss has already saved, because the absence is measured from
        // here.
        mLastInterruptTime = ClockSeconds();
        StartLocalNotification();
        return;
    }
    mSaveInInterrupt = false;
    // The time starts at -1, so a resume without an earlier pause opens no session. An absence of
    // exactly 900 seconds continues the old one.
    if (mInited && MainMenu::HasVisitMainMenu() && mLastInterruptTime > 0 &&
        ClockSeconds() - mLastInterruptTime > NewSessionAbsenceSeconds) {
        eng::log::Info("[GameManager] back after a long absence: new session");
        GameTracking::TrackGameSession();
    }
    CheckNotificationReturn();
    // The notifications are meant for the time away; the next pause schedules them again with
    // fresh delays.
    for (int id = 0; id < static_cast<int>(eLocalNotificationType::NUM); ++id) notif::Cancel(id);
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused) {
        mSaveInInterrupt = false;
        return;
    }
    if (mInited && !mSaveInInterrupt) SaveInterrupt();
}

void GameManager::OnApplicationQuit() {
    // Before the start-up has loaded the save there is nothing of the player's to write (and a
    // stopped start-up must leave the files as they are).
    if (mInited && !mSaveInInterrupt) SaveInterrupt();
}

void GameManager::OnBannerChanged(bool show) {
    CanvasManager::SetAdsBannerSize(false, show ? BannerHeight : 0, eUILayer::Popup);
}

void GameManager::InitNotificationData() {
    // Set even where channels are not supported, since BuildNotifications puts it in each
    // notification.
    LocalNotificationChannelID =
        eng::device::ProductName() + std::to_string(eng::StringHash(eng::device::AppIdentifier()));
    mNotificationChannel.clear();
    if (!notif::ChannelsSupported()) return;
    notif::Channel channel{LocalNotificationChannelID, eng::device::ProductName(), "", kLowImportance};
    notif::RegisterChannel(channel);
    mNotificationChannel.push_back(channel);
}

eng::DateTime GameManager::ShiftIntoDay(eng::DateTime local) {
    int h = local.Hour();
    // 31 is 24 + 7, which lands in the 7 o'clock hour of the next day and keeps the minutes: 22:40
    // plus 9 hours is 07:40.
    if (h >= EndDayLimitNotice) return local.AddSeconds((31 - h) * 3600.0);
    if (h < BeginDayLimitNotice) return local.AddSeconds((BeginDayLimitNotice - h) * 3600.0);
    return local;
}

std::vector<notif::Notification> GameManager::BuildNotifications(eng::DateTime localNow, eng::DateTime utcNow) {
    GameData* data = GameData::I();
    double delays[4];
    delays[0] = DailyTaskManager::NextResetRemainSeconds(utcNow);
    delays[1] = data->NextCasinoTime().SecondsSince(utcNow);
    double gold = data->NextFreeGoldTime().SecondsSince(utcNow);
    double diamond = data->NextFreeDiamondTime().SecondsSince(utcNow);
    // The earlier of the two still to come: 600 and 900 give 600, -5 and 900 give 900. With
    // neither ahead the result is 0, which the loop below skips.
    delays[2] = gold > 0 && diamond > 0 ? std::min(gold, diamond) : gold > 0 ? gold : diamond > 0 ? diamond : 0;
    delays[3] = data->LocalPushHeroClaimed() ? 0 : kFreeHeroDelay;

    std::vector<notif::Notification> out;
    for (int type = 0; type < static_cast<int>(eLocalNotificationType::NUM); ++type) {
        if (delays[type] <= 0) continue;
        notif::Notification n;
        n.id = type;
        n.channel = LocalNotificationChannelID;
        n.title = kTexts[type].title;
        n.text = kTexts[type].text;
        n.smallIcon = kSmallIcon;
        n.color = "#000000";
        n.extra = std::string(LocalNotificationTypeExtraParam) + "=" + std::to_string(type);
        // The delays are plain seconds, so those measured against UTC can be added to the local
        // time; the shift needs the local hour.
        n.fireLocal = ShiftIntoDay(localNow.AddSeconds(delays[type]));
        n.repeatSeconds = type == static_cast<int>(eLocalNotificationType::DailyReward) ? kDaySeconds : 0;
        out.push_back(n);
    }
    return out;
}

void GameManager::StartLocalNotification() {
    if (!MainMenu::HasVisitMainMenu()) return;
    for (const auto& n : BuildNotifications(eng::DateTime::Now(), Utility::GetCurrentTime())) notif::Schedule(n);
}

void GameManager::StopLocalNotification() {
    for (int id = 0; id < static_cast<int>(eLocalNotificationType::NUM); ++id) notif::Cancel(id);
}

std::optional<std::string> GameManager::ExtraParam(const std::string& extra, const std::string& key) {
    size_t pos = 0;
    // Walks the items between '&' signs: in "a=1&from_type=3" the second starts at 4 and yields
    // "3". After the last item pos is size + 1, which ends the loop.
    while (pos <= extra.size()) {
        size_t end = extra.find('&', pos);
        if (end == std::string::npos) end = extra.size();
        std::string_view item(extra.data() + pos, end - pos);
        // The longer size makes the read at key.size() valid, and the '=' there keeps
        // "from_type2=1" from matching "from_type".
        if (item.size() > key.size() && item.substr(0, key.size()) == key && item[key.size()] == '=')
            return std::string(item.substr(key.size() + 1));
        pos = end + 1;
    }
    return std::nullopt;
}

void GameManager::CheckNotificationReturn() {
    // Returns before the extra is cleared, so a launch seen too early is still there for a later
    // call.
    if (!MainMenu::HasVisitMainMenu()) return;
    const std::string extra = notif::LaunchExtra();
    if (extra.empty()) return;
    // One launch is one report: the platform keeps handing back the same extra on every resume.
    notif::SetLaunchExtra("");
    auto value = ExtraParam(extra, LocalNotificationTypeExtraParam);
    if (!value) return;
    int type = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), type);
    // The whole value must be a number: "3" passes, "3x" or an empty value ends here.
    if (ec != std::errc() || end != value->data() + value->size()) return;
    eng::log::Info("[GameManager] opened from notification ", type);
    GameTracking::TrackLunchFromLocalPush(static_cast<eLocalNotificationType>(type));

    GameData* data = GameData::I();
    if (type != static_cast<int>(eLocalNotificationType::FreeHero) || data->LocalPushHeroClaimed()) return;
    std::vector<int> pool;
    for (CurrencyType price : {CurrencyType::REAL_MONEY, CurrencyType::DIAMOND, CurrencyType::GOLD}) {
        // Tested between price groups, so a group is added whole: with 9 fighters in the pool the
        // next group still joins, with 10 it does not.
        if (pool.size() >= kFreeHeroPoolTarget) break;
        auto it = ConfigDataManager::fightertypeList.find(price);
        if (it == ConfigDataManager::fightertypeList.end()) continue;
        const auto& list = it->second;
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] && !data->IsUnlockedFighter(list[i]->id)) pool.push_back(list[i]->id);
    }
    // Leaves the gift unclaimed when there is no fighter left to give.
    if (pool.empty()) return;
    data->SetLocalPushHeroClaimed(true);
    int id = pool[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))];
    data->UnlockFighter(id, FighterUnlockReason::FREE, "LocalPush");
    // The popup reads these by position: the type, the fighter's id in the place of an amount, and
    // an empty callback.
    CanvasManager::Push(GlobalInfo::UIPopupReward, {std::any(RewardType::CHARACTER), std::any(id), std::any(std::function<void()>{})});
}
