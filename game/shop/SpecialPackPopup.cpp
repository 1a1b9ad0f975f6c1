// The permanent extra offer.
#include "shop/SpecialPackPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/framework/ui/RefList.h"
#include "foundation/sound/AudioManager.h"
#include "services/IAPManager.h"

// Shows one permanent offer and starts its purchase. Init turns the parameter into an index that
// serves both the Offers table and the PromoImage list, and keeps the product id in mPackName.
// BuyPack later buys by that id, so Init has to run first. A successful purchase closes the popup
// from its callback, while a failed one leaves it open.
KORVANE_COMPONENT(SpecialPackPopup);

void SpecialPackPopup::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = BuyButton.get()) b->onClick.Add([this] { BuyPack(); }, this);
}

void SpecialPackPopup::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    int type = uiparams::Int<eSpecialPackType>(p, 0).value_or(-1);
    // A missing or unreadable parameter arrives as -1, so one range test covers it together with a
    // value past the table; with three offers, 0 to 2 pass.
    if (type < 0 || type >= static_cast<int>(Offers.size())) {
        eng::log::Warning("[SpecialPackPopup] unknown pack type ", type);
        // An empty name makes BuyPack return early, so an earlier opening's product cannot be
        // bought after a bad parameter.
        mPackName.clear();
        Pop();
        return;
    }
    mPackType = static_cast<eSpecialPackType>(type);
    const Offer& offer = Offers[static_cast<size_t>(type)];
    mPackName = offer.product;
    for (int i = 0; i < static_cast<int>(PromoImage.size()); ++i)
        if (eng::GameObject* g = ref_list::At(PromoImage, i)) g->SetActive(i == type);
    if (auto* t = PromoTitle.get()) t->SetText(offer.title);
    if (auto* t = PromoText.get()) t->SetText(offer.text);
    IAPManager* iap = IAPManager::I();
    const PackageInfo* pack = iap ? iap->FindCurrentPackage(mPackName) : nullptr;
    if (!pack) eng::log::Warning("[SpecialPackPopup] no catalogue entry for ", mPackName);
    if (auto* t = PriceText.get()) t->SetText(pack ? pack->DisplayPrice : "");
}

void SpecialPackPopup::BuyPack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    IAPManager* iap = IAPManager::I();
    if (!iap || mPackName.empty()) return;
    // The purchase may answer after this popup is gone, so the callback holds a Ref and tests it
    // before calling Pop.
    eng::Ref<SpecialPackPopup> self = this;
    iap->PurchaseItem(
        mPackName,
        [self](bool ok, const std::string&) {
            if (SpecialPackPopup* p = self.get(); ok && p) p->Pop();
        },
        UIIdentifier);
}

void SpecialPackPopup::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    Pop();
}

void SpecialPackPopup::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void SpecialPackPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("BackButton", BackButton)("BuyButton", BuyButton)("PromoImage", PromoImage)("PromoTitle", PromoTitle)(
        "PromoText", PromoText)("PriceText", PriceText);
}
