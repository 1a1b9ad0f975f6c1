// "Popup/FirstPurchasePopup": the first-purchase bonus advert. Buy offers a durable pack the
// player does not own yet (picked at random), else opens the shop's pack page with its way
// back to the main menu; Back (and the back key) closes.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class FirstPurchasePopup : public BaseUIMenu {
public:
    static constexpr const char* kDescription =
        "Recruit <color=yellow>MAY</color> for <color=yellow>FREE</color> on your first\nrecharge and claim "
        "fantastic rewards!";

    eng::Ref<eng::ui::Button> ButtonBack;
    eng::Ref<eng::ui::Button> ButtonBuy;
    eng::Ref<eng::ui::Text> DescriptionText;
    eng::Ref<eng::ui::Text> BonusAmountText;

    void Awake() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();
    void OnBuy();
};
