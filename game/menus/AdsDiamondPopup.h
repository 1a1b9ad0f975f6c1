// "Popup/AdsDiamondPopup" (Menu layer): diamonds for one rewarded video, 15 the first time (the
// bonus is kept as a purchase count of "AdsItemPack_DIAMOND", which the store's diamond video
// reads too), 5 after; the double-diamond pack does not change them. Whether the video was
// watched or not, the offer is switched off on the main menu for the run and the popup closes.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class AdsDiamondPopup : public BaseUIMenu {
public:
    static constexpr int kReward = 5;
    static constexpr int kFirstTimeBonus = 10;
    static constexpr const char* kBonusKey = "AdsItemPack_DIAMOND";

    eng::Ref<eng::ui::Button> ButtonYes;
    eng::Ref<eng::ui::Button> ButtonNo;
    eng::Ref<eng::ui::Text> RewardAmount;           // optional
    eng::Ref<eng::ui::Text> FirstTimeBonus_Amount;  // optional; hidden once the bonus is spent

    void Awake() override;
    void OnEnable() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

private:
    void FillLabels();
    void WatchVideo();
    void OnVideoEnd(bool earned);

    bool mWaitingForVideo = false;  // a press while its video plays asks for no second one
};
