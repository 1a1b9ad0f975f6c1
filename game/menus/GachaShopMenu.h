// "GachaShopMenu": the chest shop, one GachaChestItem per chest rarity, with chest and daily tabs
// that do nothing yet. Nothing opens it from the menus and no chest gives anything yet; Back
// returns to the main menu.
#pragma once
#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class GachaShopMenu_Chest : public BaseUIComp {};
class GachaShopMenu_Daily : public BaseUIComp {};

class GachaShopMenu : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> ChestButton;
    eng::Ref<eng::ui::Button> DailyButton;
    eng::Ref<GachaShopMenu_Chest> ChestArea;
    eng::Ref<GachaShopMenu_Daily> DailyArea;
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    // BACK, the main menu, and `screen` closed: the way out of the chest and upgrade screens.
    static void BackToMainMenu(BaseUIMenu* screen);
};
