// "Popup/SpecialPackPopup": the offer of one permanent extra (no ads, double gold, double
// diamonds), its picture, title, line and price. Parameter: [eSpecialPackType]. Buy starts the
// purchase and closes once it is done; Back (and the back key) closes. An unknown type logs
// and closes.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "menus/MainMenu.h"

class SpecialPackPopup : public BaseUIMenu {
public:
    // The main menu's offer buttons pass their own type.
    using eSpecialPackType = MainMenu::eSpecialPackType;
    struct Offer {
        const char* title;
        const char* text;
        const char* product;
    };
    static constexpr std::array<Offer, 3> Offers{{
        {"REMOVE ADS", "Remove annoying ads!", "com.velmorin.removeads"},
        {"X2 GOLD", "Permanent x2 gold reward!", "com.velmorin.x2gold"},
        {"X2 DIAMOND", "Permanent x2 diamond reward!", "com.velmorin.x2diamond"},
    }};

    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> BuyButton;
    // One picture per type, by the type's value.
    std::vector<eng::Ref<eng::GameObject>> PromoImage;
    eng::Ref<eng::ui::Text> PromoTitle;
    eng::Ref<eng::ui::Text> PromoText;
    eng::Ref<eng::ui::Text> PriceText;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void BuyPack();
    const std::string& PackName() const { return mPackName; }
    eSpecialPackType PackType() const { return mPackType; }
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();

    eSpecialPackType mPackType = eSpecialPackType::RemoveAds;
    std::string mPackName;
};
