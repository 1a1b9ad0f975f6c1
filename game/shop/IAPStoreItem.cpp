// A store pack item.
#include "shop/IAPStoreItem.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "services/GameIAP.h"
#include "shop/FighterUnlock.h"

// Draws one catalogue pack and starts its purchase. SetPackName gives the item its pack and parent
// menu and draws it; OnEnable redraws it each time it shows again. UpdateUI takes the product data
// from GameIAP and the purchase count from GameData, then shows or hides each badge through its
// label's parent. BuyPack sends the parent menu's UIIdentifier along as the purchase's location.
KORVANE_COMPONENT(IAPStoreItem);

namespace {
void ShowHolder(eng::ui::Text* label, bool on) {
    if (!label) return;
    // The whole badge switches with its label; a label without a parent is left as it is.
    if (eng::Transform* p = label->transform()->parent()) p->gameObject()->SetActive(on);
}
void SetText(eng::ui::Text* label, const std::string& s) {
    if (label) label->SetText(s);
}
}  // namespace

void IAPStoreItem::Awake() {
    if (auto* b = PackButton.get()) b->onClick.Add([this] { BuyPack(); }, this);
}

void IAPStoreItem::OnEnable() {
    // An item without a name yet, such as a template, would fail the catalogue lookup and hide
    // itself, so it waits for SetPackName.
    if (!PackName.empty()) UpdateUI();
}

void IAPStoreItem::SetPackName(const std::string& name, BaseUIMenu* parent) {
    PackName = name;
    mParentMenu = parent;
    UpdateUI();
}

void IAPStoreItem::UpdateUI() {
    GameIAP* iap = GameIAPManager::I();
    // A null manager gives a null package too, so past the check below both pointers can be used.
    const PackageInfo* p = iap ? iap->FindCurrentPackage(PackName) : nullptr;
    if (!p) {
        eng::log::Warning("[IAPStoreItem] no catalogue entry for ", PackName);
        gameObject()->SetActive(false);
        return;
    }
    if (auto* icon = PackIcon.get())
        if (eng::SpritePtr s = eng::LoadSprite(p->Icon)) icon->sprite = s;
    // This entry has no price or owned state here: its button reads "GO" because the tap opens a
    // popup instead of buying.
    if (PackName == GameIAP::FirstPurchasePack) {
        // The first-purchase offer goes once anything was bought.
        if (!iap->FirstPurchaseBonus()) {
            gameObject()->SetActive(false);
            return;
        }
        SetText(PackPrice.get(), "GO");
    } else {
        bool owned = iap->IsPackOwned(PackName);
        if (auto* b = PackButton.get()) {
            b->interactable = !owned;
            if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = owned;
        }
        SetText(PackPrice.get(), owned ? "OWNED" : p->DisplayPrice);
    }
    SetText(PackUIText.get(), p->Title);
    // Only the first reward is shown; a pack without rewards reads "x0".
    int first = p->Rewards.empty() ? 0 : p->Rewards.front().Amount;
    SetText(RewardAmount.get(), "x" + std::to_string(first));
    bool bonus = GameData::I()->GetPurchaseTime(PackName) < 1;
    ShowHolder(FirstTimeBonus_Amount.get(), bonus);
    ShowHolder(FirstTimeBonus_Text.get(), bonus);
    // Twice the first reward, on top of it: a first reward of 100 reads "x100" with "+200" until
    // the pack has been bought once.
    if (bonus) SetText(FirstTimeBonus_Amount.get(), "+" + std::to_string(std::lround(2.0 * first)));
    int percent = GameIAP::GetPackPercentOff(PackName);
    // The percent badge needs at least 1, and the struck price below has its own test, so either
    // can show without the other.
    ShowHolder(PromoPercentText.get(), percent >= 1);
    if (percent >= 1) SetText(PromoPercentText.get(), "-" + std::to_string(percent) + "%");
    float fake = iap->GetFakePrice(PackName);
    ShowHolder(FakePromoPriceText.get(), fake > 0);
    if (fake > 0) SetText(FakePromoPriceText.get(), fighter_unlock::StruckPrice(fake, p->Currency));
}

void IAPStoreItem::BuyPack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (PackName == GameIAP::FirstPurchasePack) {
        CanvasManager::Push(GlobalInfo::UIPopupFirstPurchase);
        return;
    }
    // With no parent menu, or one that is gone, the purchase goes out with an empty location.
    BaseUIMenu* parent = mParentMenu.get();
    if (IAPManager* iap = IAPManager::I())
        iap->PurchaseItem(PackName, nullptr, parent ? parent->UIIdentifier : "");
}

void IAPStoreItem::Serialize(eng::Archive& ar) {
    BaseUIComp::Serialize(ar);
    ar("PackUIText", PackUIText)("PackIcon", PackIcon)("PackPrice", PackPrice)("PackButton", PackButton)(
        "PackName", PackName)("RewardAmount", RewardAmount)("FirstTimeBonus_Text", FirstTimeBonus_Text)(
        "FirstTimeBonus_Amount", FirstTimeBonus_Amount)("PromoPercentText", PromoPercentText)(
        "FakePromoPriceText", FakePromoPriceText);
}
