// Ten-spin results popup.
#include "modes/casino/Casino10XSpinPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/sound/AudioManager.h"
#include "modes/casino/CasinoMenu.h"

// Shows the results of a ten-spin that the wheel has already paid for and granted, so nothing is
// awarded here. Awake wires the two buttons, and Init takes the wheel and the results from the
// parameters and passes the results to ShowReward. Spinning again goes back through the wheel's
// own button.
KORVANE_COMPONENT(Casino10XSpinPopup);

void Casino10XSpinPopup::Awake() {
    if (auto* b = ButtonNo.get())
        b->onClick.Add(
            [this] {
                AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
                Pop();
            },
            this);
    if (auto* b = ButtonYes.get())
        b->onClick.Add(
            [this] {
                // Closes first, then presses the wheel's ten-spin button, so the price and the
                // spinning check stay in CasinoMenu::OnTenSpin.
                Pop();
                if (CasinoMenu* wheel = mParentMenu.get())
                    if (auto* again = wheel->HardCurrencyButton.get()) again->onClick.Invoke();
            },
            this);
}

void Casino10XSpinPopup::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    // Cleared so that a popup opened without a wheel does not keep an earlier one.
    mParentMenu = nullptr;
    if (p.size() > 0)
        if (auto* wheel = std::any_cast<CasinoMenu*>(&p[0])) mParentMenu = *wheel;
    if (p.size() > 1)
        if (auto* rewards = std::any_cast<std::vector<CasinoRules::CasinoRewardConfig>>(&p[1]))
            ShowReward(*rewards);
}

void Casino10XSpinPopup::ShowReward(const std::vector<CasinoRules::CasinoRewardConfig>& rewardConfig) {
    // Views without a result are hidden, and results beyond the last view are not shown.
    for (size_t i = 0; i < RewardObject.size(); ++i) {
        CasinoRewardItem* item = RewardObject[i].get();
        if (!item) continue;
        item->gameObject()->SetActive(i < rewardConfig.size());
        if (i >= rewardConfig.size()) continue;
        eng::Transform* t = item->transform();
        // A tween left from an earlier showing would fight the new one over the scale.
        eng::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 1});
        // Each item waits for those before it: the third (i = 2) starts at 0.6 s and is full size
        // at 0.9 s, the tenth starts at 2.7 s and is done at 3.0 s.
        eng::Tweens::Scale(t, eng::Vector3{1, 1, 1}, PopInTime)->SetDelay(PopInTime * static_cast<float>(i));
        item->SetReward(rewardConfig[i].type, rewardConfig[i].amount());
    }
}

// Takes the same path as the No button, so it never starts another paid spin.
void Casino10XSpinPopup::HandleSafeChoice() {
    if (auto* b = ButtonNo.get()) b->onClick.Invoke();
}

void Casino10XSpinPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonNo", ButtonNo)("ButtonYes", ButtonYes)("RewardObject", RewardObject);
}
