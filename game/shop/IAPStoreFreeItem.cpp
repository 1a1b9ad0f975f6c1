// A store free item.
#include "shop/IAPStoreFreeItem.h"

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"

// Hands out a fixed amount of gold or diamonds whenever the saved time for its type has passed.
// IsReady is the one test behind both the display and the claim. OnClaim adds the currency, starts
// the next cooldown and redraws, after which Update keeps the countdown moving until the item is
// ready again.
KORVANE_COMPONENT(IAPStoreFreeItem);

void IAPStoreFreeItem::Awake() {
    // A type other than gold or diamonds shows "x0" and can never be claimed, since NextFreeTime
    // has no time for it.
    int amount = FreeRewardType == RewardType::GOLD      ? FreeGoldAmount
                 : FreeRewardType == RewardType::DIAMOND ? FreeDiamondAmount
                                                         : 0;
    if (auto* t = RewardAmount.get()) t->SetText("x" + std::to_string(amount));
    if (auto* b = PackButton.get()) b->onClick.Add([this] { OnClaim(); }, this);
}

void IAPStoreFreeItem::OnEnable() {
    UpdateUI();
}

void IAPStoreFreeItem::Update() {
    // A button that cannot be pressed means the countdown is showing. The redraw that finds the
    // time reached makes it usable, and the calls from here stop.
    if (auto* b = PackButton.get(); b && !b->interactable) UpdateUI();
}

std::optional<eng::DateTime> IAPStoreFreeItem::NextFreeTime() const {
    const GameData* data = GameData::I();
    if (FreeRewardType == RewardType::GOLD) return data->NextFreeGoldTime();
    if (FreeRewardType == RewardType::DIAMOND) return data->NextFreeDiamondTime();
    return std::nullopt;
}

bool IAPStoreFreeItem::IsReady() const {
    std::optional<eng::DateTime> next = NextFreeTime();
    // A time equal to now already counts as ready; no time at all counts as not ready.
    return next && *next <= Utility::GetCurrentTime();
}

void IAPStoreFreeItem::UpdateUI() {
    bool ready = IsReady();
    result::SetUsable(PackButton.get(), ready);
    result::Show(ClockImage.get(), !ready);
    auto* label = ButtonText.get();
    if (!label) return;
    if (ready) {
        label->SetText("CLAIM");
        return;
    }
    std::optional<eng::DateTime> next = NextFreeTime();
    // Without a next time the label formats zero seconds.
    double left = next ? next->SecondsSince(Utility::GetCurrentTime()) : 0;
    label->SetText(Utility::TimeFormat(static_cast<float>(left)));
}

void IAPStoreFreeItem::OnClaim() {
    // A tap and a key in one frame must not claim twice.
    if (!IsReady()) return;
    GameData* data = GameData::I();
    if (FreeRewardType == RewardType::DIAMOND) {
        data->AddHardCurrency(FreeDiamondAmount);
        data->UseFreeDiamond(FreeDiamondCooldownTime);
    } else if (FreeRewardType == RewardType::GOLD) {
        data->AddSoftCurrency(FreeGoldAmount);
        data->UseFreeGold(FreeGoldCooldownTime);
    }
    UpdateUI();
}

void IAPStoreFreeItem::Serialize(eng::Archive& ar) {
    BaseUIComp::Serialize(ar);
    ar("FreeRewardType", FreeRewardType)("ButtonText", ButtonText)("PackButton", PackButton)(
        "RewardAmount", RewardAmount)("ClockImage", ClockImage);
}
