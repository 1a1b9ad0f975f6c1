// A store item that gives gold or diamonds for a watched video: "x" and the amount, and the
// first-time badge while the type's first video (worth three times the amount) is still to
// come. The diamond item is always worth AdsDiamondReward and, once watched, retires the main
// menu's diamond-video offer. Its screen sets ParentLocation, the base of the video location.
#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class IAPStoreAdsItem : public BaseUIComp {
public:
    static constexpr int AdsDiamondReward = 5;

    RewardType AdsRewardType = RewardType::GOLD;
    int AdsRewardAmount = 0;
    eng::Ref<eng::ui::Text> ButtonText;
    eng::Ref<eng::ui::Button> PackButton;
    // Optional; the badge is the bonus label's parent.
    eng::Ref<eng::ui::Text> RewardAmount;
    eng::Ref<eng::ui::Text> FirstTimeBonus_Text;
    eng::Ref<eng::ui::Text> FirstTimeBonus_Amount;
    std::string ParentLocation;

    // The purchase-count key that marks the type's first video as watched.
    static std::string FirstTimeKey(RewardType type);

    void Awake() override;
    void OnEnable() override;
    void UpdateUI();
    void BuyPack();
    void Serialize(eng::Archive& ar) override;

private:
    bool IsFirstVideo() const;
    void OnVideoEnd(bool earned);

    bool mWaitingForVideo = false;
};
