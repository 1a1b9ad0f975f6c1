// "Popup/AdsGiftPopup" (Menu layer): a ladder of three gifts, each claimed once per player with
// one watched video, in order. The rung's amount labels are fixed when the screen is made (a
// double pack owned then doubles them); the ladder redraws on every showing and after each
// video. With every gift claimed no rung can be pressed.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "foundation/reward/RewardData.h"

class AdsGiftPopup : public BaseUIMenu {
public:
    std::vector<RewardData> RewardConfig;  // rung 0 first
    std::vector<eng::Ref<eng::ui::Text>> RewardAmountText;
    std::vector<eng::Ref<eng::ui::Image>> GoldIcon;
    std::vector<eng::Ref<eng::ui::Image>> DiamondIcon;
    std::vector<eng::Ref<eng::ui::Button>> UseButton;
    std::vector<eng::Ref<eng::ui::Text>> AdsText;     // on the rung that can be claimed
    std::vector<eng::Ref<eng::ui::Text>> StatusText;  // on the others: "CLAIMED" or "LOCK"
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    // Plays BACK, then closes.
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    void UpdateLadder();

private:
    void Claim();
    void OnVideoEnd(bool earned);

    bool mWaitingForVideo = false;  // a press while its video plays asks for no second one
};
