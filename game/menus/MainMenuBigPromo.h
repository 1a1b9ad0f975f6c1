// A pack banner of the main menu: the pack's authored title, a percent-off badge when the pack
// has one, and a buy button that opens the pack's offer ("1st" opens the first-purchase offer).
#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class MainMenu_BigPromo : public BaseUIComp {
public:
    std::string PackName;  // a store product id, or "1st"
    eng::Ref<eng::ui::Button> BuyButton;
    eng::Ref<eng::ui::Text> PackNameUIText;     // optional
    eng::Ref<eng::GameObject> PromotionHolder;  // optional, with PromoPercentText
    eng::Ref<eng::ui::Text> PromoPercentText;   // optional

    static constexpr const char* kFirstPurchase = "1st";

    void Awake() override;
    void OnBuy();
    void Serialize(eng::Archive& ar) override;
};
