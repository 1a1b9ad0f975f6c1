// Daily login gift popup.
#include "modes/daily/DailyGiftPopup.h"

#include <string>

#include "battle_screens/HudDisplay.h"
#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/daily/DailyTaskManager.h"

// Fills the daily gift cards from the reward config and the number of days already claimed, then
// claims the current day's gift once, or twice after a watched video. A card's index against that
// number decides its state: below is claimed, equal is today, above is still to come. Awake must
// run before UpdateUI because it sets the config pointer, and both buttons end in ClaimDailyReward
// and Pop.
KORVANE_COMPONENT(DailyGiftPopup);
KORVANE_COMPONENT(DailyGiftItem);

void DailyGiftItem::Serialize(eng::Archive& ar) {
    ar("RewardType", RewardType)("RewardAmount", RewardAmount)("RewardImage", RewardImage)(
        "ClaimText", ClaimText)("ClaimedFade", ClaimedFade)("Background", Background);
}

void DailyGiftPopup::Awake() {
    // Points at GlobalInfo's config instead of copying it, so that config must outlive the popup.
    mConfig = &GlobalInfo::I()->GetConfigDailyReward();
    if (auto* b = ButtonClaim.get()) b->onClick.Add([this] { OnClaim(); }, this);
    if (auto* b = ButtonClaimAds.get()) b->onClick.Add([this] { ShowAdsDoubleReward(); }, this);
}

void DailyGiftPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateUI();
}

void DailyGiftPopup::UpdateUI() {
    if (!mConfig) return;
    int claimed = DailyTaskManager::I()->GetDailyRewardClaimedTime();
    GameData* data = GameData::I();
    const auto& origin = mConfig->OriginReward;
    // Starts true so that the video button stays hidden when no card is today's, as when every
    // gift is claimed.
    bool todayIsFighter = true;
    for (size_t i = 0; i < origin.size(); ++i) {
        DailyGiftItem* v = i < DailyGift.size() ? DailyGift[i].get() : nullptr;
        if (!v) continue;
        // Past days keep their original gift: a fighter claimed then is owned by now, and the swap
        // below would show the alternative instead.
        bool past = static_cast<int>(i) < claimed;
        RewardData r = origin[i];
        if (!past && r._Type == RewardType::CHARACTER && data->IsUnlockedFighter(r.CurrentAmount()) &&
            i < mConfig->AlternativeReward.size())
            r = mConfig->AlternativeReward[i];
        // The type's number picks both the panel and the amount text.
        size_t type = static_cast<size_t>(r._Type);
        for (size_t k = 0; k < v->RewardType.size(); ++k)
            if (eng::GameObject* g = v->RewardType[k].get()) g->SetActive(k == type);
        eng::ui::Text* amount = type < v->RewardAmount.size() ? v->RewardAmount[type].get() : nullptr;
        if (r._Type == RewardType::GOLD || r._Type == RewardType::DIAMOND) {
            if (amount) amount->SetText("x" + std::to_string(r.CurrentAmount()));
        } else if (r._Type == RewardType::CHARACTER) {
            // For a fighter the amount is its id, so the record supplies a portrait and no number
            // is written.
            const ConfigFighterRecord* rec =
                ConfigDataManager::configFighter
                    ? ConfigDataManager::configFighter->GetRecord(r.CurrentAmount())
                    : nullptr;
            eng::ui::Image* portrait = v->RewardImage.size() > 2 ? v->RewardImage[2].get() : nullptr;
            if (portrait && rec)
                if (eng::SpritePtr s = PortraitSprite(*rec)) portrait->sprite = s;
        } else {
            // An unexpected type is logged, but the card's colours, label and fade are still set
            // below.
            eng::log::Error("DailyGiftPopup UNKNOW REWARD TYPE");
        }
        bool today = static_cast<int>(i) == claimed;
        if (amount) amount->color = today ? CurrentClaimAmountTextColor : NormalClaimAmountTextColor;
        if (auto* t = v->ClaimText.get()) {
            t->color = today ? CurrentClaimTextColor : NormalClaimTextColor;
            // Cards count from 0 and labels from 1, so index 0 reads DAY 1.
            t->SetText(past ? "CLAIMED" : "DAY " + std::to_string(i + 1));
        }
        // Judged after the swap: if today's fighter is already owned and a currency alternative
        // takes its place, the video button is offered again.
        if (today) todayIsFighter = r._Type == RewardType::CHARACTER;
        if (auto* g = v->ClaimedFade.get()) g->SetActive(past);
    }
    if (auto* b = ButtonClaimAds.get()) b->gameObject()->SetActive(!todayIsFighter);
    // Days past the gift list have no entry to show.
    for (size_t i = origin.size(); i < DailyGift.size(); ++i)
        if (DailyGiftItem* v = DailyGift[i].get()) v->gameObject()->SetActive(false);
}

void DailyGiftPopup::OnClaim() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    DailyTaskManager::I()->ClaimDailyReward(1);
    Pop();
}

void DailyGiftPopup::ShowAdsDoubleReward() {
    eng::Ref<DailyGiftPopup> self = this;
    // The claim happens in the callback whatever the outcome, with factor 1 if the video was not
    // watched. The popup may be gone by then, so it is reached through a Ref and closed only if it
    // still exists, while the claim does not depend on it.
    result::OfferRewardVideo(Location, [self](bool watched) {
        DailyTaskManager::I()->ClaimDailyReward(watched ? 2 : 1);
        if (DailyGiftPopup* popup = self.get()) popup->Pop();
    });
}

// Goes through the button's own event, so the listeners of a real click run; without a button it
// claims directly.
void DailyGiftPopup::HandleSafeChoice() {
    if (auto* b = ButtonClaim.get())
        b->onClick.Invoke();
    else
        OnClaim();
}

void DailyGiftPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("DailyGift", DailyGift)("ButtonClaim", ButtonClaim)("ButtonClaimAds", ButtonClaimAds)(
        "NormalClaimTextColor", NormalClaimTextColor)("CurrentClaimTextColor", CurrentClaimTextColor)(
        "NormalClaimAmountTextColor", NormalClaimAmountTextColor)("CurrentClaimAmountTextColor",
                                                                  CurrentClaimAmountTextColor);
}
