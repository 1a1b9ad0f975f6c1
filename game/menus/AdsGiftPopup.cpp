// Video gift ladder.
#include "menus/AdsGiftPopup.h"

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "services/AdsManager.h"

// Shows a ladder of gifts whose state comes from one saved number, the count of gifts claimed,
// which is also the index of the rung open now. Awake fills in the fixed amounts and icons, and
// UpdateLadder redraws the changing part from that count. A press goes through Claim to a video
// and on to OnVideoEnd, which grants the gift, advances the ladder and redraws it. The rung lists
// are parallel, with the same index meaning the same rung.
KORVANE_COMPONENT(AdsGiftPopup);

namespace {
// The parallel lists are filled separately and may differ in length; an index past the end gives
// null just like an empty reference, so callers need one test.
template <class T>
T* At(const std::vector<eng::Ref<T>>& v, size_t i) {
    return i < v.size() ? v[i].get() : nullptr;
}
}  // namespace

void AdsGiftPopup::Awake() {
    for (size_t i = 0; i < RewardConfig.size(); ++i) {
        const RewardData& r = RewardConfig[i];
        if (auto* t = At(RewardAmountText, i)) t->SetText("+" + std::to_string(r.CurrentAmount()));
        // Only DIAMOND selects the diamond icon; any other type shows the gold one.
        bool diamond = r._Type == RewardType::DIAMOND;
        result::Show(At(DiamondIcon, i), diamond);
        result::Show(At(GoldIcon, i), !diamond);
    }
    // All buttons share one handler that is not told which was pressed. The rung comes from the
    // saved count, and UpdateLadder leaves only that rung usable.
    for (auto& b : UseButton)
        if (b) b->onClick.Add([this] { Claim(); }, this);
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Pop(); }, this);
}

void AdsGiftPopup::OnEnable() {
    // The event's flag is ignored, since the redraw reads what it needs from GameData.
    AdsManager::EventOnRewardAdsChanged.Add([this](bool) { UpdateLadder(); }, this);
}

void AdsGiftPopup::OnDisable() {
    AdsManager::EventOnRewardAdsChanged.RemoveOwner(this);
}

void AdsGiftPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateLadder();
}

void AdsGiftPopup::UpdateLadder() {
    // A negative count is treated as 0 before the cast, which would otherwise turn it into a huge
    // index. With a count of 1, rung 0 reads CLAIMED, rung 1 CLAIM and rung 2 LOCK; with 3, no
    // rung of three matches and all read CLAIMED.
    const size_t n = static_cast<size_t>(std::max(0, GameData::I()->GetAdsGiftClaimed()));
    for (size_t i = 0; i < UseButton.size(); ++i) {
        bool current = i == n;
        result::SetUsable(At(UseButton, i), current);
        if (auto* t = At(AdsText, i)) {
            t->gameObject()->SetActive(current);
            if (current) t->SetText("CLAIM");
        }
        if (auto* t = At(StatusText, i)) {
            t->gameObject()->SetActive(!current);
            if (!current) t->SetText(i < n ? "CLAIMED" : "LOCK");
        }
    }
}

void AdsGiftPopup::Claim() {
    if (mWaitingForVideo) return;
    eng::Ref<AdsGiftPopup> self(this);
    mWaitingForVideo = result::OfferRewardVideo(GlobalInfo::UIPopupAdsGift, [self](bool earned) {
        if (self) self->OnVideoEnd(earned);
    });
}

void AdsGiftPopup::OnVideoEnd(bool earned) {
    mWaitingForVideo = false;
    GameData* game = GameData::I();
    const int n = game->GetAdsGiftClaimed();
    // The count is read again after the video, not carried over from the press, and must still
    // point at a configured rung. An unearned video grants nothing and leaves the same rung open.
    if (earned && n >= 0 && static_cast<size_t>(n) < RewardConfig.size() && game->CanClaimAdsGift()) {
        const RewardData& gift = RewardConfig[static_cast<size_t>(n)];
        game->ClaimReward(gift._Type, gift.CurrentAmount(), GlobalInfo::UIPopupAdsGift, true, nullptr);
        game->ClaimOneAdsGift();
    }
    UpdateLadder();
}

void AdsGiftPopup::Pop() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void AdsGiftPopup::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { Pop(); });
}

void AdsGiftPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("RewardConfig", RewardConfig)("RewardAmountText", RewardAmountText)("GoldIcon", GoldIcon)(
        "DiamondIcon", DiamondIcon)("UseButton", UseButton)("AdsText", AdsText)("StatusText", StatusText)(
        "BackButton", BackButton);
}
