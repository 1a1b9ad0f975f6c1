// One store pack on a shop page or a store popup: icon, title, first reward amount, price (or
// "OWNED" for an owned durable pack), the first-purchase badge and the percent-off badge with
// the struck price. A tap starts the purchase; the first-purchase entry ("1st") opens its offer.
// A pack the catalogue lacks is hidden, with a log line.
#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class IAPStoreItem : public BaseUIComp {
public:
    eng::Ref<eng::ui::Text> PackUIText;
    eng::Ref<eng::ui::Image> PackIcon;
    eng::Ref<eng::ui::Text> PackPrice;
    eng::Ref<eng::ui::Button> PackButton;
    std::string PackName;
    // Optional labels; the badges' holders are the labels' parents.
    eng::Ref<eng::ui::Text> RewardAmount;
    eng::Ref<eng::ui::Text> FirstTimeBonus_Text;
    eng::Ref<eng::ui::Text> FirstTimeBonus_Amount;
    eng::Ref<eng::ui::Text> PromoPercentText;
    eng::Ref<eng::ui::Text> FakePromoPriceText;

    void Awake() override;
    void OnEnable() override;
    void SetParentMenu(BaseUIMenu* parent) { mParentMenu = parent; }
    void SetPackName(const std::string& name, BaseUIMenu* parent);
    void UpdateUI();
    void BuyPack();
    void Serialize(eng::Archive& ar) override;

private:
    eng::Ref<BaseUIMenu> mParentMenu;
};
