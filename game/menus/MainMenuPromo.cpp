// The main menu's promo button and pack banners. The button advertises the first available
// offer of ePromoBonusType's order and opens its screen; the offer is chosen again at each
// visit, after each press and on the events the menu listens to while shown, never on a timer.
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "menus/MainMenu.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "shop/ShopMenu.h"

namespace {
// A fighter that at most this many videos unlock is worth the promo.
constexpr int kPromoFreeCharMaxPrice = 3;

// True when the owned list has an entry for the pack and that entry is false. A pack missing from
// the list gives false, so while the list is empty the starter pack is not advertised.
bool NotOwned(const char* pack) {
    const auto& owned = GameIAPManager::I()->IAPPackOwnedList();
    auto it = owned.find(pack);
    return it != owned.end() && !it->second;
}

// Decides which of two text objects ShowPromoBonus fills: these three kinds use AdsPromoBonusText,
// the others PromoBonusText.
bool IsVideoOffer(ePromoBonusType t) {
    return t == ePromoBonusType::AdsDiamond || t == ePromoBonusType::AdsCharacter ||
           t == ePromoBonusType::AdsGift;
}
}  // namespace

// The switch names each kind and has no default, so a compiler can warn when a new kind has no
// label. NUM leaves the switch, but ShowPromoBonus returns before asking for its label.
const char* MainMenu::PromoLabel(ePromoBonusType type) {
    switch (type) {
        case ePromoBonusType::DailyReward:
            return "Daily Gift";
        case ePromoBonusType::FreeCoin:
            return "Free Coin";
        case ePromoBonusType::FreeDiamond:
            return "Free Diamond";
        case ePromoBonusType::AdsDiamond:
            return "Free\nDiamond";
        case ePromoBonusType::AdsCharacter:
            return "Free\nHeroes";
        case ePromoBonusType::AdsGift:
            return "Super\nGift";
        case ePromoBonusType::StarterPack:
            return "Starter Pack";
        case ePromoBonusType::NUM:
            break;
    }
    return "";
}

// Scans the fighter table in its own order and returns the first match's id, or -1 when the table
// is missing or nothing matches.
int MainMenu::HasPromoFreeChar() {
    if (const auto& table = ConfigDataManager::configFighter)
        for (const ConfigFighterRecord& r : table->records)
            if (r.price_type == CurrencyType::ADS && r.unlock_price < kPromoFreeCharMaxPrice &&
                !GameData::I()->IsUnlockedFighter(r.id))
                return r.id;
    // A search that finds nothing also switches the offer off for the rest of the run. Set raises
    // EventOnChanged, so a listening menu may choose its offer again before this call returns.
    PromoBonusStatus::Set(ePromoBonusType::AdsCharacter, false);
    return -1;
}

// The order of the checks is the priority, and the first that holds wins: with the gold timer run
// out and the starter pack not owned, the result is FreeCoin.
ePromoBonusType MainMenu::ChoosePromoBonus() {
    using T = ePromoBonusType;
    GameData* game = GameData::I();
    eng::DateTime now = Utility::GetCurrentTime();
    if (DailyTaskManager::I()->HasDailyReward()) return T::DailyReward;
    // A timer equal to the current time already counts as ready, here and for the diamonds below.
    if (game->NextFreeGoldTime() <= now) return T::FreeCoin;
    if (game->NextFreeDiamondTime() <= now) return T::FreeDiamond;
    // Asked without a location, so the question is not reported.
    if (AdsManager::I()->IsRewardAvailable() && PromoBonusStatus::Get(T::AdsDiamond)) return T::AdsDiamond;
    // The switch must be read before the search. A failed search turns the switch off and raises
    // the event that brings a shown menu back here; this time the switch stops the search.
    // Searching first would raise the event again on each pass, without end.
    if (PromoBonusStatus::Get(T::AdsCharacter) && HasPromoFreeChar() >= 0) return T::AdsCharacter;
    if (game->CanClaimAdsGift()) return T::AdsGift;
    if (NotOwned(GameIAP::StarterPack)) return T::StarterPack;
    return T::NUM;
}

void MainMenu::UpdatePromoBonus() {
    ShowPromoBonus(ChoosePromoBonus());
}

void MainMenu::ShowPromoBonus(ePromoBonusType type) {
    // Kept for OnPromoBonusClicked, which acts on the offer the player saw.
    mCurrentBonusPromoType = type;
    bool any = mCurrentBonusPromoType != ePromoBonusType::NUM;
    if (auto* area = PromoBonusArea.get()) area->SetActive(any);
    if (!any) return;
    // Icons are matched by position, so PromoTypeImage must follow the enum's order: AdsGift
    // lights index 5. A list that is too short just shows no icon.
    for (size_t i = 0; i < PromoTypeImage.size(); ++i)
        if (auto* icon = PromoTypeImage[i].get())
            icon->SetActive(i == static_cast<size_t>(mCurrentBonusPromoType));
    bool video = IsVideoOffer(mCurrentBonusPromoType);
    // One text is filled and shown, the other hidden, so a change between a video offer and
    // another kind leaves no old label behind. Either reference may be empty.
    eng::ui::Text* shown = (video ? AdsPromoBonusText : PromoBonusText).get();
    eng::ui::Text* hidden = (video ? PromoBonusText : AdsPromoBonusText).get();
    if (shown) {
        shown->SetText(PromoLabel(mCurrentBonusPromoType));
        shown->gameObject()->SetActive(true);
    }
    if (hidden) hidden->gameObject()->SetActive(false);
}

void MainMenu::OnPromoBonusClicked() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // Opens the shop on the given tab. This menu is popped only after the push has given a
    // ShopMenu, which is first told to return to the main menu.
    auto openShop = [this](eShopMenuType tab) {
        // A shop that cannot open leaves the player here.
        if (auto* shop = dynamic_cast<ShopMenu*>(CanvasManager::Push(GlobalInfo::UIMenuShop, {tab}))) {
            shop->SetBackMenu(GlobalInfo::UIMenuMain);
            Pop();
        }
    };
    switch (mCurrentBonusPromoType) {
        case ePromoBonusType::DailyReward:
            CanvasManager::Push(GlobalInfo::UIPopupDailyGift);
            break;
        case ePromoBonusType::FreeCoin:
            openShop(eShopMenuType::Gold);
            break;
        case ePromoBonusType::FreeDiamond:
            openShop(eShopMenuType::Diamond);
            break;
        case ePromoBonusType::AdsDiamond:
            CanvasManager::Push(GlobalInfo::UIPopupAdsDiamond);
            break;
        case ePromoBonusType::AdsCharacter:
            // The search runs again because the fighter may have been unlocked since the offer was
            // shown. With -1 nothing opens, the switch is now off, and the update below moves on
            // to another offer.
            if (int id = HasPromoFreeChar(); id >= 0)
                CanvasManager::Push(GlobalInfo::UIPopupBuyFighter, {id});
            break;
        case ePromoBonusType::AdsGift:
            CanvasManager::Push(GlobalInfo::UIPopupAdsGift);
            break;
        case ePromoBonusType::StarterPack:
            CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {std::string(GameIAP::StarterPack)});
            break;
        case ePromoBonusType::NUM:
            break;
    }
    UpdatePromoBonus();
}

// Starts with the banners hidden; UpdatePromoPackVisibility brings them back once the owned list
// has entries.
void MainMenu::InitPromoPack() {
    mRotatePromoPack = RotatePromoPack;
    for (auto& banner : BigPromo)
        if (banner) banner->gameObject()->SetActive(false);
}

void MainMenu::UpdatePromoPackVisibility() {
    const auto& owned = GameIAPManager::I()->IAPPackOwnedList();
    // An empty list says nothing about ownership, so the banners keep their present state instead
    // of being judged by it.
    if (owned.empty()) return;
    for (auto& banner : BigPromo) {
        if (!banner) continue;
        auto it = owned.find(banner->PackName);
        // The same rule as NotOwned: a banner whose PackName has no entry in the list is hidden
        // too.
        banner->gameObject()->SetActive(it != owned.end() && !it->second);
    }
    // Hidden and shown again, so the list lays out the banners left.
    if (!BigPromo.empty() && BigPromo[0])
        if (eng::Transform* parent = BigPromo[0]->transform()->parent()) {
            // Only the first banner's parent is toggled, so the banners need to share it for the
            // layout to cover them.
            parent->gameObject()->SetActive(false);
            parent->gameObject()->SetActive(true);
        }
}
