// Daily missions, trials and gifts, and the reset on the server's day.
#include "modes/daily/DailyTaskManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Saturate.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/save/SectionRecord.h"
#include "services/GameRemoteConfig.h"
#include "services/GameTracking.h"
#include "services/TimeServer.h"

// Holds one saved record of the player's day and changes it along three paths. Loading replaces
// the record, clamps it, fills in missions from the table and checks the date. A coroutine waits
// for the server clock, then polls it, and a different date clears missions and trials while the
// gift ladder keeps its place. Game code reports progress, trials and claims, and a claim is
// marked in the record before its reward is granted. Changes set mDataChanged for the save
// service, and two static events tell the screens to look again.
KORVANE_COMPONENT(DailyTaskManager);

namespace {
constexpr const char* kInvalidMission = "[DailyTaskManager] Input mission id is invalid!!!";
constexpr size_t kMaxMissionEntries = 1000;  // far above any table; bounds a hostile file

// -1 means no day yet. 366 is allowed for leap years.
bool ValidDay(int day) {
    return day == -1 || (day >= 1 && day <= 366);
}

// Keeps the first entries and drops the rest. A table mission cut off here comes back at 0 through
// AddTableMissions.
template <class V>
void Bound(record::PairDict<int, V>& dict) {
    if (dict.items.size() > kMaxMissionEntries) dict.items.resize(kMaxMissionEntries);
}
}  // namespace

void DailyTaskManager::Start() {
    StartCoroutine(CRCheckReset(ResetCheckInterval));
}

// A section must not outlive its object in the save service's list.
void DailyTaskManager::OnDestroy() {
    SaveGameManager::I()->Unregister(this);
}

void DailyTaskManager::RegisterSaveData() {
    SaveGameManager::I()->RegisterMandatoryData(SAVE_KEY, this);
}

nlohmann::ordered_json DailyTaskManager::GetData() {
    return record::RecordWriter::Write(mData);
}

// The order matters: defaults first, so nothing of an earlier load remains, then clamping, then
// missing missions, and the date check last because it compares the loaded day. Without server
// time that check does nothing, and the coroutine catches up later. The record is marked changed
// because these steps may have altered what was read.
void DailyTaskManager::SetData(const std::string& data) {
    mData = SaveGameData{};
    ReadSectionRecord(data, SAVE_KEY, mData);
    RangeCheck();
    AddTableMissions();
    CheckReset();
    mDataChanged = true;
}

// Negative counts would do harm later: a FreeTryUsed of -5 would give five extra trials, and a
// negative DailyRewardClaimedTime, cast to size_t, would lie past the end of the gift list.
void DailyTaskManager::RangeCheck() {
    mData.SAVE_VERSION = CURRENT_SAVE_VERSION;
    if (!ValidDay(mData.CurrentDay)) mData.CurrentDay = -1;
    if (!ValidDay(mData.DailyRewardDayChecked)) mData.DailyRewardDayChecked = -1;
    if (mData.CurrentYear < -1) mData.CurrentYear = -1;
    mData.FreeTryUsed = std::max(mData.FreeTryUsed, 0);
    mData.DailyRewardClaimedTime = std::max(mData.DailyRewardClaimedTime, 0);
    Bound(mData.DailyMissionProgress);
    Bound(mData.DailyMissionClaimed);
    for (auto& [id, p] : mData.DailyMissionProgress.items) p = std::max(p, 0);
}

// Only adds: a mission already in the record keeps its progress and claim. Ids that have left the
// table stay until the next reset clears both lists.
void DailyTaskManager::AddTableMissions() {
    auto& table = ConfigDataManager::configDailyMission;
    if (!table) return;
    for (auto& row : table->records) {
        if (!mData.DailyMissionProgress.Find(row.id))
            mData.DailyMissionProgress.items.emplace_back(row.id, 0);
        if (!mData.DailyMissionClaimed.Find(row.id))
            mData.DailyMissionClaimed.items.emplace_back(row.id, false);
    }
}

ConfigDailyMissionRecord* DailyTaskManager::FindMission(int id) const {
    auto& table = ConfigDataManager::configDailyMission;
    return table ? table->GetRecord(id) : nullptr;
}

// ---- reset ----

int DailyTaskManager::DayOfYear(eng::DateTime t) {
    // Whole days since 1 January, plus one: 1 January gives 0 + 1 = 1, 1 February gives 31 + 1 =
    // 32. Date() drops the time of day, so both ends are midnights.
    return static_cast<int>((t.Date().ticks - eng::DateTime::FromCivil(t.Year(), 1, 1).ticks) /
                            eng::DateTime::kTicksPerDay) +
           1;
}

void DailyTaskManager::CheckReset() {
    TimeServer* server = TimeServer::I();
    if (!server || !server->IsServerTime()) return;
    CheckReset(server->CurrentDateTime());
}

void DailyTaskManager::CheckReset(eng::DateTime serverNow) {
    int day = DayOfYear(serverNow);
    int year = serverNow.Year();
    // A stored year of -1 matches any year: a saved day 40 met on server day 40 is the same day,
    // and only the year is filled in below.
    bool sameYear = mData.CurrentYear < 0 || mData.CurrentYear == year;
    if (day == mData.CurrentDay && sameYear) {
        if (mData.CurrentYear != year) {
            mData.CurrentYear = year;
            mDataChanged = true;
        }
        return;
    }
    // A gift claimed on the same day number of another year was not claimed today.
    if (mData.DailyRewardDayChecked == day) mData.DailyRewardDayChecked = -1;
    // Stored before ResetDailyMission raises its event, so a listener that checks again finds the
    // same day and returns. Any different day gets here, an earlier one too.
    mData.CurrentDay = day;
    mData.CurrentYear = year;
    ResetDailyMission();
    mData.FreeTryUsed = 0;
    mDataChanged = true;
}

eng::Routine DailyTaskManager::CRCheckReset(float interval) {
    auto known = eng::WaitUntil([] {
        TimeServer* server = TimeServer::I();
        return server && server->IsServerTime();
    });
    // Waited for once. After that CheckReset tests the server time itself, so a round without it
    // is just skipped.
    co_await known;
    for (;;) {
        CheckReset();
        co_await eng::WaitForSeconds(interval);
    }
}

void DailyTaskManager::ResetDailyMission() {
    mData.DailyMissionProgress.items.clear();
    mData.DailyMissionClaimed.items.clear();
    AddTableMissions();
    // Raised once both lists are rebuilt, so listeners read every table mission at 0 and
    // unclaimed.
    EventOnDailyMissionUpdated();
    mDataChanged = true;
}

// ---- missions ----

void DailyTaskManager::UpdateMissionProgress(int id, int amount) {
    if (!FindMission(id)) {
        eng::log::Error(kInvalidMission);
        return;
    }
    int& p = mData.DailyMissionProgress[id];
    // Progress may run past the target; the popup caps what it shows.
    p = SatAdd(p, amount);
    // Progress that leaves the mission short is silent: with a target of 5, going from 3 to 4
    // raises nothing, from 4 to 5 raises the event.
    if (!EventOnDailyMissionUpdated.empty() && CanClaimMission(id)) EventOnDailyMissionUpdated();
    mDataChanged = true;
}

bool DailyTaskManager::CanClaimMission(int id) {
    ConfigDailyMissionRecord* row = FindMission(id);
    if (!row) {
        eng::log::Error(kInvalidMission);
        return false;
    }
    // A mission missing from either list counts as unclaimed with progress 0.
    if (const bool* claimed = mData.DailyMissionClaimed.Find(id); claimed && *claimed) return false;
    const int* p = mData.DailyMissionProgress.Find(id);
    return (p ? *p : 0) >= row->target;
}

int DailyTaskManager::GetMissionProgress(int id) const {
    const int* p = mData.DailyMissionProgress.Find(id);
    return p ? *p : 0;
}

bool DailyTaskManager::IsMissionClaimed(int id) {
    if (!FindMission(id)) {
        eng::log::Error(kInvalidMission);
        return false;
    }
    const bool* claimed = mData.DailyMissionClaimed.Find(id);
    return claimed && *claimed;
}

bool DailyTaskManager::ClaimMisson(int id, int multiplier) {
    if (!CanClaimMission(id)) return false;
    ConfigDailyMissionRecord* row = FindMission(id);
    const RewardData reward = row->reward_info;
    if (multiplier > 1 && reward._Type == RewardType::CHARACTER) multiplier = 1;
    GameTracking::TrackDailyMission(id);
    // Marked before the grant: a reward popup that calls back into the tasks sees it claimed.
    mData.DailyMissionClaimed[id] = true;
    mDataChanged = true;
    // For a fighter the amount is the fighter's id, so multiplying it would name another one: id 7
    // doubled would be 14. Other rewards do multiply, 50 becoming 100.
    int amount = reward._Type == RewardType::CHARACTER ? reward.CurrentAmount()
                                                       : SatMul(multiplier, reward.CurrentAmount());
    GameData::I()->ClaimReward(reward._Type, amount, MissionLocation, true, nullptr);
    // Each claim also counts towards the claim mission, its own claim included, which changes
    // nothing as that one is already marked. This call may stay silent, so the event is raised
    // again below.
    UpdateMissionProgress(ClaimMissionId, 1);
    EventOnDailyMissionUpdated();
    mDataChanged = true;
    return true;
}

// ---- trials ----

bool DailyTaskManager::CanFreeTry() const {
    // Strictly less: a limit of 3 allows a trial at counts 0, 1 and 2.
    return static_cast<int64_t>(mData.FreeTryUsed) < GameRemoteConfigSingleton::I()->MaxTrialPerDay();
}

void DailyTaskManager::UseFreeTry() {
    // The limit is not checked here; CanFreeTry is the test.
    mData.FreeTryUsed = SatAdd(mData.FreeTryUsed, 1);
    mDataChanged = true;
}

double DailyTaskManager::NextResetRemainSeconds() {
    return NextResetRemainSeconds(Utility::GetCurrentTime());
}

double DailyTaskManager::NextResetRemainSeconds(eng::DateTime utcNow) {
    // At 23:59:30 this is 30; at midnight exactly it is a full 86400, never 0.
    return utcNow.Date().AddDays(1).SecondsSince(utcNow);
}

// ---- daily gift ----

bool DailyTaskManager::HasDailyReward() const {
    GlobalInfo* info = GlobalInfo::I();
    if (!info) return false;
    size_t count = info->GetConfigDailyReward().OriginReward.size();
    // In a fresh record both days are -1 and therefore equal, so no gift is due until the first
    // reset has stored a server day.
    return static_cast<size_t>(mData.DailyRewardClaimedTime) < count &&
           mData.CurrentDay != mData.DailyRewardDayChecked;
}

std::optional<RewardData> DailyTaskManager::GetCurrentDailyReward() const {
    GlobalInfo* info = GlobalInfo::I();
    if (!info) return std::nullopt;
    const ConfigDailyReward& gifts = info->GetConfigDailyReward();
    // Does not ask whether today's gift is taken: after a claim this is already the following
    // gift.
    size_t i = static_cast<size_t>(mData.DailyRewardClaimedTime);
    if (i >= gifts.OriginReward.size()) return std::nullopt;
    const RewardData& r = gifts.OriginReward[i];
    if (r._Type != RewardType::CHARACTER || !GameData::I()->IsUnlockedFighter(r.CurrentAmount())) return r;
    // The two lists are paired by index, so the replacement stands at the same place in the
    // ladder.
    if (i < gifts.AlternativeReward.size()) return gifts.AlternativeReward[i];
    // Content without the alternative: the owned fighter is offered, and grants nothing.
    eng::log::Error("content error: ", GlobalInfo::DAILY_REWARD_PATH, ".AlternativeReward[", i,
                    "] is missing");
    return r;
}

void DailyTaskManager::ClaimDailyReward(int rewardMultiplier) {
    // One gift a day, even when the gift screen is reached twice.
    if (!HasDailyReward()) return;
    // Read before the counter moves, since the counter is the index of the gift.
    std::optional<RewardData> r = GetCurrentDailyReward();
    if (!r) return;
    int amount =
        r->_Type == RewardType::CHARACTER ? r->CurrentAmount() : SatMul(rewardMultiplier, r->CurrentAmount());
    int claimedBefore = mData.DailyRewardClaimedTime;
    // Counted before the grant, so a popup that calls back finds today's gift taken.
    mData.DailyRewardClaimedTime = SatAdd(claimedBefore, 1);
    // Makes HasDailyReward false until CheckReset stores another day.
    mData.DailyRewardDayChecked = mData.CurrentDay;
    mDataChanged = true;
    GameData::I()->ClaimReward(r->_Type, amount, GiftLocation, true, nullptr);
    GameTracking::TrackDailyReward(claimedBefore);
    EventDailyRewardUpdated();
}
