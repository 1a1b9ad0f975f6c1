// A store video item.
#include "shop/IAPStoreAdsItem.h"

#include <cmath>

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/progress/GameData.h"
#include "menus/AdsDiamondPopup.h"
#include "menus/PromoBonusStatus.h"

// Pays gold or diamonds for a watched video. A tap runs BuyPack, which offers the video with a
// callback; OnVideoEnd then pays, records the watch and redraws. That record is a purchase count
// in GameData under FirstTimeKey, and both the badge and the payout read it through IsFirstVideo,
// so they agree. ParentLocation must be set before the tap, because the video's location is built
// from it.
KORVANE_COMPONENT(IAPStoreAdsItem);

std::string IAPStoreAdsItem::FirstTimeKey(RewardType type) {
    // The diamond key is shared with the main menu's diamond-video offer.
    if (type == RewardType::DIAMOND) return AdsDiamondPopup::kBonusKey;
    return "AdsItemPack_" + ToString(type);
}

void IAPStoreAdsItem::Awake() {
    if (AdsRewardType == RewardType::DIAMOND) AdsRewardAmount = AdsDiamondReward;
    if (auto* b = PackButton.get()) b->onClick.Add([this] { BuyPack(); }, this);
}

void IAPStoreAdsItem::OnEnable() {
    UpdateUI();
}

bool IAPStoreAdsItem::IsFirstVideo() const {
    // The CHARACTER type has no first-time bonus, and OnVideoEnd records no watch for it.
    return AdsRewardType != RewardType::CHARACTER &&
           GameData::I()->GetPurchaseTime(FirstTimeKey(AdsRewardType)) <= 0;
}

void IAPStoreAdsItem::UpdateUI() {
    // Usable even without a video ready: the tap then says so.
    result::SetUsable(PackButton.get(), true);
    if (auto* t = ButtonText.get()) t->SetText("WATCH VIDEO");
    if (auto* t = RewardAmount.get()) t->SetText("x" + std::to_string(AdsRewardAmount));
    bool first = IsFirstVideo();
    result::ShowParent(FirstTimeBonus_Text.get(), first);
    // The label shows what comes on top of the plain amount: an item worth 5 reads "x5" with
    // "+10", and its first video pays 15.
    if (auto* t = FirstTimeBonus_Amount.get(); t && first)
        t->SetText("+" + std::to_string(AdsRewardAmount * 2));
}

void IAPStoreAdsItem::BuyPack() {
    if (mWaitingForVideo) return;
    // The callback runs after the video, when the item may be gone, so it tests the Ref before
    // using it.
    eng::Ref<IAPStoreAdsItem> self(this);
    mWaitingForVideo =
        result::OfferRewardVideo(ParentLocation + "_" + ToString(AdsRewardType), [self](bool earned) {
            if (self) self->OnVideoEnd(earned);
        });
}

void IAPStoreAdsItem::OnVideoEnd(bool earned) {
    mWaitingForVideo = false;
    if (earned) {
        GameData* game = GameData::I();
        // Must be read before PurchasePackage below records the watch, or the first video would
        // pay the plain amount.
        bool first = IsFirstVideo();
        int amount = first ? static_cast<int>(std::lround(static_cast<float>(AdsRewardAmount) * 3.0f))
                           : AdsRewardAmount;
        game->ClaimReward(AdsRewardType, amount, ParentLocation, true, nullptr);
        if (AdsRewardType != RewardType::CHARACTER) game->PurchasePackage(FirstTimeKey(AdsRewardType));
        if (AdsRewardType == RewardType::DIAMOND) PromoBonusStatus::Set(ePromoBonusType::AdsDiamond, false);
    }
    UpdateUI();
}

void IAPStoreAdsItem::Serialize(eng::Archive& ar) {
    BaseUIComp::Serialize(ar);
    ar("AdsRewardType", AdsRewardType)("AdsRewardAmount", AdsRewardAmount)("ButtonText", ButtonText)(
        "PackButton", PackButton)("RewardAmount", RewardAmount)("FirstTimeBonus_Text", FirstTimeBonus_Text)(
        "FirstTimeBonus_Amount", FirstTimeBonus_Amount)("ParentLocation", ParentLocation);
}
