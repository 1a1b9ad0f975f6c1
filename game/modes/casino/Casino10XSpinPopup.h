// "Popup/Casino10XSpinPopup": the ten results of a ten-spin, popping in one after the other,
// with a button to spin ten times again on the wheel that opened it. Parameters: [the
// CasinoMenu, the results as a vector of CasinoRules::CasinoRewardConfig].
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/casino/CasinoRewardItem.h"
#include "modes/casino/CasinoRules.h"

class CasinoMenu;

class Casino10XSpinPopup : public BaseUIMenu {
public:
    static constexpr float PopInTime = 0.3f;
    eng::Ref<eng::ui::Button> ButtonNo;
    eng::Ref<eng::ui::Button> ButtonYes;
    std::vector<eng::Ref<CasinoRewardItem>> RewardObject;
    eng::Ref<CasinoMenu> mParentMenu;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void ShowReward(const std::vector<CasinoRules::CasinoRewardConfig>& rewardConfig);
    void Serialize(eng::Archive& ar) override;
};
