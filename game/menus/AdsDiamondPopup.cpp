// Diamond video offer.
#include "menus/AdsDiamondPopup.h"

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/PromoBonusStatus.h"

// Offers a video and, if it was earned, grants diamonds through GameData. The Yes button leads to
// WatchVideo, whose callback ends in OnVideoEnd; that pays out, switches the promotion off and
// closes the popup. The purchase count under kBonusKey decides both the bonus label and the amount
// paid, so the two follow the same test.
KORVANE_COMPONENT(AdsDiamondPopup);

void AdsDiamondPopup::Awake() {
    if (auto* b = ButtonYes.get()) b->onClick.Add([this] { WatchVideo(); }, this);
    if (auto* b = ButtonNo.get())
        b->onClick.Add(
            [this] {
                // The sound belongs to this click and not to Pop, so the close after a video does
                // not trigger it.
                AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
                Pop();
            },
            this);
}

void AdsDiamondPopup::OnEnable() {
    // The bonus may have been spent since the last showing, so the labels are rebuilt on each
    // enable.
    FillLabels();
}

void AdsDiamondPopup::FillLabels() {
    if (auto* t = RewardAmount.get()) t->SetText("x" + std::to_string(kReward));
    if (auto* t = FirstTimeBonus_Amount.get()) {
        bool first = GameData::I()->GetPurchaseTime(kBonusKey) <= 0;
        t->gameObject()->SetActive(first);
        if (first) t->SetText("First Time Bonus +" + std::to_string(kFirstTimeBonus));
    }
}

void AdsDiamondPopup::WatchVideo() {
    if (mWaitingForVideo) return;
    eng::Ref<AdsDiamondPopup> self(this);
    // The callback holds a reference it can test, because the popup may be gone when the video
    // ends.
    mWaitingForVideo = result::OfferRewardVideo(GlobalInfo::UIPopupAdsDiamond, [self](bool earned) {
        if (self) self->OnVideoEnd(earned);
    });
}

void AdsDiamondPopup::OnVideoEnd(bool earned) {
    mWaitingForVideo = false;
    if (earned) {
        GameData* game = GameData::I();
        int amount = kReward;
        // The count is tested before PurchasePackage records the bonus as used. With a count of 0
        // the payout is 5 + 10 = 15, afterwards 5.
        if (game->GetPurchaseTime(kBonusKey) <= 0) {
            amount += kFirstTimeBonus;
            game->PurchasePackage(kBonusKey);
        }
        game->ClaimReward(RewardType::DIAMOND, amount, GlobalInfo::UIPopupAdsDiamond, true, nullptr);
    }
    PromoBonusStatus::Set(ePromoBonusType::AdsDiamond, false);
    Pop();
    // Refilled after the payout so that the bonus label already reflects the spent bonus.
    FillLabels();
}

void AdsDiamondPopup::HandleSafeChoice() {
    PressBack(ButtonNo.get(), [this] { Pop(); });
}

void AdsDiamondPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonYes", ButtonYes)("ButtonNo", ButtonNo)("RewardAmount", RewardAmount)("FirstTimeBonus_Amount",
                                                                                   FirstTimeBonus_Amount);
}
