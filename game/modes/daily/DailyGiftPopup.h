// "Popup/DailyGiftPopup": the daily login gifts as a ladder of days, the days already claimed
// under a fade and today's gift highlighted, claimed once or doubled after a rewarded video.
// Every way out claims today's gift (the back key too). One day view per gift entry.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/StartSceneContent.h"
#include "foundation/framework/ui/BaseUIMenu.h"

// One day of the ladder.
class DailyGiftItem : public BaseUIComp {
public:
    std::vector<eng::Ref<eng::GameObject>> RewardType;  // one panel per reward type
    std::vector<eng::Ref<eng::ui::Text>> RewardAmount;  // by reward type
    std::vector<eng::Ref<eng::ui::Image>> RewardImage;  // [2] shows a fighter
    eng::Ref<eng::ui::Text> ClaimText;
    eng::Ref<eng::GameObject> ClaimedFade;
    eng::Ref<eng::ui::Image> Background;

    void Serialize(eng::Archive& ar) override;
};

class DailyGiftPopup : public BaseUIMenu {
public:
    static constexpr const char* Location = "Popup/DailyGiftPopup";
    std::vector<eng::Ref<DailyGiftItem>> DailyGift;
    eng::Ref<eng::ui::Button> ButtonClaim;
    eng::Ref<eng::ui::Button> ButtonClaimAds;
    eng::Color NormalClaimTextColor = eng::Color::white();
    eng::Color CurrentClaimTextColor = eng::Color::white();
    eng::Color NormalClaimAmountTextColor = eng::Color::white();
    eng::Color CurrentClaimAmountTextColor = eng::Color::white();
    const ConfigDailyReward* mConfig = nullptr;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    void UpdateUI();
    void OnClaim();
    void ShowAdsDoubleReward();
};
