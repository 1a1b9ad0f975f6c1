// The unlock flows the fighter choice, the shop cards and the unlock popup share: a fighter's
// gold or diamond price paid, one rewarded video counted toward an ad-priced fighter, the
// store's durable packs that hold a store fighter, its single-fighter product, and the text of
// a fighter's price.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "foundation/data/ConfigRecords.h"

namespace fighter_unlock {

// The store's durable packs, in the store's order.
inline constexpr std::array<const char*, 2> DurablePacks{"com.velmorin.universalpack",
                                                         "com.velmorin.starterpack"};

// The single-fighter product of a store fighter by its unlock price.
std::string SinglePackName(int unlockPrice);
// The first (or last) durable pack whose catalogue rewards hold fighter `id`.
std::optional<std::string> FirstDurablePackWithFighter(int id);
std::optional<std::string> LastDurablePackWithFighter(int id);
// The store's price label of `id` ("" with a log line when the catalogue lacks it).
std::string DisplayPrice(const std::string& id);

// The struck price of a pack's percent-off badge: the shortest float text ("16.63"), a blank,
// the currency.
std::string StruckPrice(float price, const std::string& currency);

// The price text of a locked fighter: "x150", "1/3 Ads", "0/5 Wins", "4/10 Spins"; a store
// fighter shows `storeLabel`. Empty with a log line for an unknown price type.
std::string PriceLabel(const ConfigFighterRecord& r, const std::string& storeLabel);
// A store fighter's label on the fighter choice: the last durable pack holding it names it,
// else its single-fighter price.
std::string StoreLabel(const ConfigFighterRecord& r);

// Opens the reward popup of fighter `id`.
void ShowUnlocked(int id);
// Spends r's gold (or diamonds for a diamond price) and unlocks it for `location`, then shows
// the reward popup. False when the balance is short (the store popup opens) or r is unlocked.
bool BuyWithCurrency(const ConfigFighterRecord& r, const std::string& location);
// One rewarded video at `adLocation` toward fighter `id` (taken now, not when the video ends):
// a watched video adds a view for `unlockLocation`, shows the reward popup once the views reach
// the price, then runs `watched(unlocked)`. False when no video could start.
bool WatchAdForUnlock(int id, const std::string& adLocation, const std::string& unlockLocation,
                      std::function<void(bool unlocked)> watched);

}  // namespace fighter_unlock
