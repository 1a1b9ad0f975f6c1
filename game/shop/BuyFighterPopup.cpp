// The one-fighter unlock offer.
#include "shop/BuyFighterPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/RefList.h"
#include "menus/MenuPortraits.h"
#include "shop/FighterUnlock.h"

// Offers one fighter for unlocking and shows the button that fits its price kind. Init stores the
// fighter id and the decline action, and the handlers look the record up again through Config()
// instead of keeping a pointer. Paying and ad counting are left to fighter_unlock, whose results
// decide whether the popup closes or stays open. Init must have run before the buttons can do
// anything useful, since the id starts at -1.
KORVANE_COMPONENT(BuyFighterPopup);

using ref_list::Show;

void BuyFighterPopup::Awake() {
    if (auto* b = ButtonNo.get()) b->onClick.Add([this] { OnNo(); }, this);
    if (auto* b = ButtonYes.get()) b->onClick.Add([this] { OnYes(); }, this);
    if (auto* b = AdsButtonYes.get()) b->onClick.Add([this] { OnWatchVideo(); }, this);
}

const ConfigFighterRecord* BuyFighterPopup::Config() const {
    auto& table = ConfigDataManager::configFighter;
    // Null for a table that is not loaded and for the id -1, so callers need just one check.
    return table && mFighterId >= 0 ? table->GetRecord(mFighterId) : nullptr;
}

void BuyFighterPopup::Init(const UIParams& p) {
    // A missing id becomes -1, which makes Config() return null and closes the popup below.
    mFighterId = uiparams::Int(p, 0).value_or(-1);
    mNoCallback = uiparams::Action(p, 1);
    const ConfigFighterRecord* r = Config();
    if (!r) {
        eng::log::Warning("[BuyFighterPopup] Not enough params");
        Pop();
        return;
    }
    if (auto* t = ContentText.get()) t->SetText("Do you want to unlock " + r->name + "?");
    menu_portraits::Show(CharacterAvatar.get(), r->id, 1.f, true);
    bool ads = r->price_type == CurrencyType::ADS;
    // Only gold and diamond prices can be paid here; any other kind offers no Yes.
    bool pay = r->price_type == CurrencyType::GOLD || r->price_type == CurrencyType::DIAMOND;
    Show(AdsButtonYes.get(), ads);
    Show(ButtonYes.get(), pay);
    if (ads) UpdateAdsPrice();
    if (pay) {
        if (auto* t = PriceText.get()) t->SetText("x" + std::to_string(r->unlock_price));
        const auto& icons = GlobalInfo::I()->RewardIcon;
        // The currency's enum value is the index into RewardIcon. If the list is too short or the
        // sprite does not load, the image keeps the sprite it had.
        size_t kind = static_cast<size_t>(r->price_type);
        if (auto* img = CurrencyImage.get(); img && kind < icons.size())
            if (eng::SpritePtr s = eng::LoadSprite(icons[kind])) img->sprite = s;
    }
}

void BuyFighterPopup::UpdateAdsPrice() {
    // The store label is used only for real-money prices and this runs for ad prices, so an empty
    // one is enough.
    if (const ConfigFighterRecord* r = Config())
        if (auto* t = AdsPriceText.get()) t->SetText(fighter_unlock::PriceLabel(*r, ""));
}

void BuyFighterPopup::OnNo() {
    // Copied before Pop so that the call below does not depend on this popup's members once it has
    // closed.
    std::function<void()> cb = mNoCallback;
    Pop();
    if (cb) cb();
}

void BuyFighterPopup::OnYes() {
    const ConfigFighterRecord* r = Config();
    // Checked again here because BuyWithCurrency treats any price that is not in diamonds as gold.
    if (!r || (r->price_type != CurrencyType::GOLD && r->price_type != CurrencyType::DIAMOND)) return;
    // A short balance keeps the offer open under the store popup.
    if (!fighter_unlock::BuyWithCurrency(*r, GlobalInfo::UIPopupBuyFighter)) return;
    Pop();
}

void BuyFighterPopup::OnWatchVideo() {
    const ConfigFighterRecord* r = Config();
    if (!r || r->price_type != CurrencyType::ADS) return;
    // The video can end after the popup has gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    eng::Ref<BuyFighterPopup> self = this;
    fighter_unlock::WatchAdForUnlock(r->id, GlobalInfo::UIPopupBuyFighter, GlobalInfo::UIPopupBuyFighter,
                                     [self](bool unlocked) {
                                         BuyFighterPopup* p = self.get();
                                         if (!p) return;
                                         // Each watched video moves the counter, for example from
                                         // "1/3 Ads" to "2/3 Ads"; the popup closes only with the
                                         // view that unlocks the fighter.
                                         p->UpdateAdsPrice();
                                         if (unlocked) p->Pop();
                                     });
}

void BuyFighterPopup::HandleSafeChoice() {
    PressBack(ButtonNo.get(), [this] { OnNo(); });
}

void BuyFighterPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ContentText", ContentText)("PriceText", PriceText)("AdsPriceText", AdsPriceText)(
        "ButtonNo", ButtonNo)("ButtonYes", ButtonYes)("AdsButtonYes", AdsButtonYes)(
        "CurrencyImage", CurrencyImage)("CharacterAvatar", CharacterAvatar);
}
