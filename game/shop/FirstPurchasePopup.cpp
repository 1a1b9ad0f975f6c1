// The first-purchase advert.
#include "shop/FirstPurchasePopup.h"

#include <string>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/Extensions.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/sound/AudioManager.h"
#include "services/GameIAP.h"
#include "shop/FighterUnlock.h"
#include "shop/ShopMenu.h"

// Advertises the first-purchase bonus and leads the player on to something to buy. Awake wires the
// buttons and fills the texts from the default package, so no parameters are needed. Buy itself
// purchases nothing: it pushes either a pack offer or the shop, then closes this popup.
KORVANE_COMPONENT(FirstPurchasePopup);

void FirstPurchasePopup::Awake() {
    if (auto* b = ButtonBack.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = ButtonBuy.get()) b->onClick.Add([this] { OnBuy(); }, this);
    IAPManager* iap = IAPManager::I();
    const PackageInfo* first = iap ? iap->FindDefaultPackage(GameIAP::FirstPurchasePack) : nullptr;
    if (!first || first->Rewards.empty())
        eng::log::Warning("[FirstPurchasePopup] no rewards for ", GameIAP::FirstPurchasePack);
    // Shows just the first reward's amount, for example "+50"; with no package or no rewards the
    // text is cleared.
    if (auto* t = BonusAmountText.get())
        t->SetText(first && !first->Rewards.empty() ? "+" + std::to_string(first->Rewards.front().Amount)
                                                    : "");
    if (auto* t = DescriptionText.get()) t->SetText(kDescription);
}

void FirstPurchasePopup::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    Pop();
}

void FirstPurchasePopup::OnBuy() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // A copy, because the shuffle must not touch DurablePacks, whose constant order the other shop
    // code relies on.
    std::vector<std::string> packs(fighter_unlock::DurablePacks.begin(), fighter_unlock::DurablePacks.end());
    IListExtensions::Shuffle(packs);
    GameIAP* iap = GameIAPManager::I();
    for (const std::string& id : packs) {
        // Without a store manager no pack counts as owned, so the first one after the shuffle is
        // offered.
        if (iap && iap->IsPackOwned(id)) continue;
        CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {id});
        Pop();
        return;
    }
    // Reached only when every durable pack is owned. The cast gives null if the pushed menu is not
    // a ShopMenu, and the back target is then not set.
    if (auto* shop =
            dynamic_cast<ShopMenu*>(CanvasManager::Push(GlobalInfo::UIMenuShop, {eShopMenuType::Packs, 0.f})))
        shop->SetBackMenu(GlobalInfo::UIMenuMain);
    Pop();
}

void FirstPurchasePopup::HandleSafeChoice() {
    PressBack(ButtonBack.get(), [this] { OnBack(); });
}

void FirstPurchasePopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonBack", ButtonBack)("ButtonBuy", ButtonBuy)("DescriptionText", DescriptionText)(
        "BonusAmountText", BonusAmountText);
}
