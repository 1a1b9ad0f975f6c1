// Shared unlock flows of the roster screens.
#include "shop/FighterUnlock.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "menus/RewardedAd.h"
#include "services/IAPManager.h"

namespace fighter_unlock {

namespace {
// Holds the unlock rules that several screens share: which store pack contains a fighter, how its
// price reads, and how a currency or ad unlock is carried out. Pack lookups go through the current
// IAP catalogue and give null when there is no manager or entry, which the pack searches treat as
// "not in this pack". Both unlock flows change GameData first and then push the reward popup. No
// state is kept here.
const PackageInfo* Pack(const std::string& id) {
    IAPManager* iap = IAPManager::I();
    return iap ? iap->FindCurrentPackage(id) : nullptr;
}
bool HoldsFighter(const PackageInfo& p, int id) {
    // A fighter reward is named "character" and carries the fighter's id in Amount, not a
    // quantity: {"character", 7} grants fighter 7.
    for (const RewardInfo& r : p.Rewards)
        if (r.Name == "character" && r.Amount == id) return true;
    return false;
}
}  // namespace

std::string SinglePackName(int unlockPrice) {
    // Only prices 3 and 2 have products of their own; any other price, such as 1 or 5, falls
    // through to the plain one.
    if (unlockPrice == 3) return "com.velmorin.singlefighter3";
    if (unlockPrice == 2) return "com.velmorin.singlefighter2";
    return "com.velmorin.singlefighter";
}

std::optional<std::string> FirstDurablePackWithFighter(int id) {
    for (const char* name : DurablePacks)
        if (const PackageInfo* p = Pack(name); p && HoldsFighter(*p, id)) return std::string(name);
    return std::nullopt;
}

std::optional<std::string> LastDurablePackWithFighter(int id) {
    // Keeps going after a match, so a later pack replaces an earlier one. If both packs hold the
    // fighter, this returns the starter pack while FirstDurablePackWithFighter returns the
    // universal pack.
    std::optional<std::string> last;
    for (const char* name : DurablePacks)
        if (const PackageInfo* p = Pack(name); p && HoldsFighter(*p, id)) last = name;
    return last;
}

std::string DisplayPrice(const std::string& id) {
    if (const PackageInfo* p = Pack(id)) return p->DisplayPrice;
    eng::log::Warning("[Shop] no catalogue entry for ", id);
    return "";
}

std::string StruckPrice(float price, const std::string& currency) {
    char buf[32];
    // %g rounds to six significant digits and drops trailing zeros: 16.63f prints as "16.63" and
    // 20.0f as "20".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(price));
    return std::string(buf) + " " + currency;
}

std::string PriceLabel(const ConfigFighterRecord& r, const std::string& storeLabel) {
    const std::string price = std::to_string(r.unlock_price);
    switch (r.price_type) {
        case CurrencyType::GOLD:
        case CurrencyType::DIAMOND:
            return "x" + price;
        case CurrencyType::ADS:
            return std::to_string(GameData::I()->GetAdsUnlockProgress(r.id)) + "/" + price + " Ads";
        case CurrencyType::WIN:
            // No wins are counted toward a fighter.
            return "0/" + price + " Wins";
        case CurrencyType::REAL_MONEY:
            return storeLabel;
        case CurrencyType::CASINO:
            return std::to_string(GameData::I()->CasinoSpinTime()) + "/" + price + " Spins";
    }
    // Every case above returns, so this is reached only by a price type the switch does not list.
    eng::log::Warning("Unhandle price type");
    return "";
}

std::string StoreLabel(const ConfigFighterRecord& r) {
    // The search returns only ids that Pack has just resolved, which is why the result is
    // dereferenced without a check.
    if (std::optional<std::string> pack = LastDurablePackWithFighter(r.id)) return Pack(*pack)->Title;
    return DisplayPrice(SinglePackName(r.unlock_price));
}

void ShowUnlocked(int id) {
    CanvasManager::Push(GlobalInfo::UIPopupReward, {RewardType::CHARACTER, id, std::function<void()>{}});
}

bool BuyWithCurrency(const ConfigFighterRecord& r, const std::string& location) {
    GameData* gd = GameData::I();
    // Checked before any spending, so a fighter already unlocked is not charged for again.
    if (gd->IsUnlockedFighter(r.id)) return false;
    bool diamonds = r.price_type == CurrencyType::DIAMOND;
    // The spending happens inside this condition, and the unlock follows only if it succeeded. Any
    // price type other than DIAMOND is taken from soft currency, so callers must filter the type
    // first.
    if (!(diamonds ? gd->UseHardCurrency(r.unlock_price) : gd->UseSoftCurrency(r.unlock_price))) return false;
    gd->UnlockFighter(r.id, diamonds ? FighterUnlockReason::DIAMOND : FighterUnlockReason::GOLD, location);
    ShowUnlocked(r.id);
    return true;
}

bool WatchAdForUnlock(int id, const std::string& adLocation, const std::string& unlockLocation,
                      std::function<void(bool unlocked)> watched) {
    // Everything is captured by value because the callback may run after this function's reference
    // arguments are gone.
    return rewarded_ad::Show(adLocation, [id, unlockLocation, watched = std::move(watched)](bool ok) {
        // A video that did not count adds no progress, and `watched` is not called either.
        if (!ok) return;
        bool unlocked = GameData::I()->AddAdsUnlockProgress(id, unlockLocation);
        if (unlocked) ShowUnlocked(id);
        // Runs after the reward popup has been pushed, and may be empty.
        if (watched) watched(unlocked);
    });
}

}  // namespace fighter_unlock
