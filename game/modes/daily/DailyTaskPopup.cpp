// Daily task popup.
#include "modes/daily/DailyTaskPopup.h"

#include <algorithm>
#include <string>

#include "battle_screens/ResultHelpers.h"
#include "battle_screens/UIKeyButton.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/sound/AudioManager.h"
#include "modes/daily/DailyTaskManager.h"
#include "modes/popups/VideoOffers.h"
#include "services/AdsManager.h"

// Builds one row per table mission in Awake, then only repaints those rows from the manager's
// state. While enabled it listens to the mission event, so a claim or a reset made through the
// manager comes back as an UpdateUI call, and the claim code never touches the rows itself. A
// claim goes straight to the manager or first through the doubling offer and a video. When every
// row is claimed, the list gives way to the refresh button, whose video resets the missions and
// brings the list back.
KORVANE_COMPONENT(DailyTaskPopup);
KORVANE_COMPONENT(DailyTaskPopup_Item);

// The strings are the keys the content is bound by. MissionId is not among them, as Awake sets it
// for each copy.
void DailyTaskPopup_Item::Serialize(eng::Archive& ar) {
    ar("TaskDescription", TaskDescription)("PriceText", PriceText)("PriceIcon", PriceIcon)(
        "ProgressBar", ProgressBar)("ProgressText", ProgressText)("ClaimButton", ClaimButton)(
        "ClaimedText", ClaimedText)("UnClaimObject", UnClaimObject);
}

namespace {
const std::vector<ConfigDailyMissionRecord>* Missions() {
    auto& table = ConfigDataManager::configDailyMission;
    return table ? &table->records : nullptr;
}
// Looked up by id on each use, so rows keep only the id and no pointer into the table.
const ConfigDailyMissionRecord* FindMission(int id) {
    if (const auto* missions = Missions())
        for (const auto& m : *missions)
            if (m.id == id) return &m;
    return nullptr;
}
}  // namespace

void DailyTaskPopup::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Pop(); }, this);
    DailyTaskPopup_Item* prefab = DailyTaskItemPrefab.get();
    const auto* missions = Missions();
    if (prefab && missions) {
        eng::Transform* list = prefab->transform()->parent();
        const auto& icons = GlobalInfo::I()->RewardIcon;
        for (const ConfigDailyMissionRecord& m : *missions) {
            eng::GameObject* copy = eng::Instantiate(prefab->gameObject(), list);
            auto* row = copy ? copy->GetComponent<DailyTaskPopup_Item>() : nullptr;
            if (!row) continue;
            copy->SetName("Task_" + std::to_string(m.id));
            row->MissionId = m.id;
            if (auto* t = row->TaskDescription.get()) t->SetText(m.desciption);
            if (auto* t = row->PriceText.get()) t->SetText(std::to_string(m.reward_info.CurrentAmount()));
            // The reward type is the index into the icon list. A type beyond the list, or a sprite
            // that fails to load, leaves the template's icon.
            size_t type = static_cast<size_t>(m.reward_info._Type);
            if (auto* icon = row->PriceIcon.get(); icon && type < icons.size())
                if (eng::SpritePtr s = eng::LoadSprite(icons[type])) icon->sprite = s;
            int id = m.id;
            if (auto* b = row->ClaimButton.get()) b->onClick.Add([this, id] { OnClaim(id); }, this);
            // Copies of one row would share its key: each row's claim answers its own number.
            if (auto* k = row->ClaimButton ? row->ClaimButton->GetComponent<UIKeyButton>() : nullptr;
                k && mItemList.size() < 9)
                k->keys = {std::to_string(mItemList.size() + 1)};
            // Added after the key was set, so the list size plus one was this row's number: the
            // first row answers 1. Rows past the ninth keep the template's key.
            mItemList.push_back(row);
        }
    }
    // Hidden only after the loop, so the copies are made before the template is switched off.
    if (prefab) prefab->gameObject()->SetActive(false);
    if (auto* b = RefreshTasks.get()) b->onClick.Add([] { ShowAdsRefreshTask(); }, this);
}

void DailyTaskPopup::OnEnable() {
    DailyTaskManager::EventOnDailyMissionUpdated.Add([this] { UpdateUI(); }, this);
}

void DailyTaskPopup::OnDisable() {
    DailyTaskManager::EventOnDailyMissionUpdated.RemoveOwner(this);
}

void DailyTaskPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateAdsButton(true);
    UpdateUI();
}

void DailyTaskPopup::UpdateUI() {
    DailyTaskManager* daily = DailyTaskManager::I();
    bool allClaimed = true;
    for (auto& ref : mItemList) {
        DailyTaskPopup_Item* row = ref.get();
        const ConfigDailyMissionRecord* m = row ? FindMission(row->MissionId) : nullptr;
        if (!m) continue;
        int p = daily->GetMissionProgress(m->id);
        int target = m->target;
        // A target of 0 or less shows a full bar and avoids dividing by zero.
        float fill = target > 0 ? static_cast<float>(p) / static_cast<float>(target) : 1.f;
        if (auto* bar = row->ProgressBar.get()) bar->fillAmount = std::clamp(fill, 0.f, 1.f);
        if (auto* t = row->ProgressText.get())
            t->SetText(std::to_string(std::min(p, target)) + "/" + std::to_string(target));
        // Progress 7 of 5 has now been shown as a full bar and "5/5". A claimed row swaps its
        // claim part for the claimed text.
        bool claimed = daily->IsMissionClaimed(m->id);
        if (auto* t = row->ClaimedText.get()) t->gameObject()->SetActive(claimed);
        if (auto* g = row->UnClaimObject.get()) g->SetActive(!claimed);
        if (auto* b = row->ClaimButton.get()) {
            bool can = daily->CanClaimMission(m->id);
            b->interactable = can;
            if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = !can;
        }
        allClaimed = allClaimed && claimed;
    }
    // The refresh button and the list, which is the template's parent, are never shown together.
    // One unclaimed mission is enough to bring the list back.
    if (auto* b = RefreshTasks.get()) b->gameObject()->SetActive(allClaimed);
    if (auto* prefab = DailyTaskItemPrefab.get())
        if (eng::Transform* list = prefab->transform()->parent()) list->gameObject()->SetActive(!allClaimed);
}

void DailyTaskPopup::UpdateAdsButton(bool available) {
    eng::ui::Button* b = RefreshTasks.get();
    if (!b) return;
    b->interactable = available;
    if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = !available;
}

void DailyTaskPopup::OnClaim(int missionId) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
    const ConfigDailyMissionRecord* m = FindMission(missionId);
    if (!m) return;
    const RewardData& reward = m->reward_info;
    // Asked without a placement, so no readiness event is sent.
    if (reward._Type == RewardType::CHARACTER || !AdsManager::I()->IsRewardAvailable()) {
        // A fighter cannot be doubled, and without a ready video there is nothing to offer, so the
        // single reward is claimed at once.
        DailyTaskManager::I()->ClaimMisson(missionId, 1);
        return;
    }
    // Both answers end in ClaimMisson, which checks again whether the mission can be claimed, so a
    // second answer grants nothing.
    video_offers::AskDouble(
        reward._Type, reward.CurrentAmount(),
        [missionId] { DailyTaskManager::I()->ClaimMisson(missionId, 1); },
        [missionId] { ShowAdsDoubleReward(missionId); });
}

// Static, and the callback holds only the id, so it does not need the popup to exist when the
// video ends. An unwatched video still claims the single reward.
void DailyTaskPopup::ShowAdsDoubleReward(int missionId) {
    result::OfferRewardVideo(Location, [missionId](bool watched) {
        DailyTaskManager::I()->ClaimMisson(missionId, watched ? 2 : 1);
    });
}

void DailyTaskPopup::ShowAdsRefreshTask() {
    result::OfferRewardVideo(Location, [](bool watched) {
        // Unlike a claim, an unwatched video gives nothing here. The reset raises the mission
        // event, which repaints an open popup.
        if (watched) DailyTaskManager::I()->ResetDailyMission();
    });
}

void DailyTaskPopup::Pop() {
    BaseUIMenu::Pop();
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
}

void DailyTaskPopup::HandleSafeChoice() {
    // The back key goes through the button's own listeners, so it does what a tap does. Without a
    // button the popup closes directly.
    if (auto* b = BackButton.get())
        b->onClick.Invoke();
    else
        Pop();
}

void DailyTaskPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("DailyTaskItemPrefab", DailyTaskItemPrefab)("RefreshTasks", RefreshTasks)("BackButton", BackButton);
}
