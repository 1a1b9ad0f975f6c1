// The currency bar: gold and diamond balances, refreshed while enabled, with optional buttons
// that open the gold and diamond store popups.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class TopBar : public BaseUIComp {
public:
    eng::Ref<eng::ui::Text> SoftCurrencyText;
    eng::Ref<eng::ui::Text> HardCurrencyText;
    eng::Ref<eng::ui::Button> BuySoftCurrencyButton;
    eng::Ref<eng::ui::Button> BuyHardCurrencyButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateSoftCurrency();
    void UpdateHardCurrency();
    void OpenGoldPopup();
    void OpenDiamondPopup();
    void Serialize(eng::Archive& ar) override;
};
