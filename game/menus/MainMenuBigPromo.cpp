// Pack banner.
#include "menus/MainMenuBigPromo.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "services/GameIAP.h"

// Fills a pack banner from its PackName and opens the matching offer when it is pressed. Title and
// discount are written once in Awake, so PackName must be loaded before that; the press reads it
// afresh.
KORVANE_COMPONENT(MainMenu_BigPromo);

void MainMenu_BigPromo::Awake() {
    if (auto* b = BuyButton.get()) b->onClick.Add([this] { OnBuy(); }, this);
    IAPManager* catalogue = IAPManager::I();
    if (auto* title = PackNameUIText.get(); title && catalogue) {
        // The catalogue as authored, not the store's localised entry.
        const auto& packs = catalogue->DefaultPackages();
        auto it = packs.find(PackName);
        // A pack that is not in the catalogue keeps the title text from the layout.
        if (it != packs.end()) title->SetText(it->second.Title);
    }
    if (PromotionHolder && PromoPercentText) {
        int off = GameIAP::GetPackPercentOff(PackName);
        // A value of 30 shows "-30%"; zero or less leaves the laid-out text as it is.
        if (off > 0) PromoPercentText->SetText("-" + std::to_string(off) + "%");
    }
}

// The first-purchase offer has a popup of its own; other names go to the shared pack popup, which
// receives the name as its parameter.
void MainMenu_BigPromo::OnBuy() {
    // A missing offer screen leaves the player on the main menu.
    if (PackName == kFirstPurchase)
        CanvasManager::Push(GlobalInfo::UIPopupFirstPurchase);
    else
        CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {PackName});
}

void MainMenu_BigPromo::Serialize(eng::Archive& ar) {
    BaseUIComp::Serialize(ar);
    ar("PackName", PackName)("BuyButton", BuyButton)("PackNameUIText", PackNameUIText)(
        "PromotionHolder", PromotionHolder)("PromoPercentText", PromoPercentText);
}
