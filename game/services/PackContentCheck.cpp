// Pack catalogue checks.
#include "services/PackContentCheck.h"

#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/render/SpriteCache.h"
#include "foundation/data/ConfigTables.h"
#include "foundation/data/ContentLoader.h"
#include "services/GameIAP.h"

namespace content {
namespace {

// Loads the pack catalogue and collects every broken rule as a line of text, without stopping at
// the first. One pass checks each record alone and indexes it by id; the later passes use that
// index for rules about particular packs: the named products, the gold and diamond families, the
// durable packs and the first-purchase offer. Only a catalogue that cannot be loaded ends the
// check early. The reward names here must match those the granting code handles, so a new reward
// needs an entry in this set.
const std::set<std::string> kRewardNames = {"removeads",     "doublegold", "doublediamond",
                                            "universalpack", "character",  "singlefighter",
                                            "diamond",       "gold",       "boosterpack"};
// Rewards the owned list can see as the player's.
const std::set<std::string> kClaimable = {"universalpack", "character", "singlefighter", "removeads",
                                          "boosterpack"};

// Checks the form only: "USD" passes, "usd" and "US" do not, and an invented "ABC" would. The
// unsigned char matters, because isupper is undefined for negative values.
bool IsCurrencyCode(const std::string& s) {
    if (s.size() != 3) return false;
    for (unsigned char c : s)
        if (!std::isupper(c)) return false;
    return true;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Other rewards beside the wanted one do not matter, nor does its amount.
bool Holds(const PackageInfo& p, const char* reward) {
    for (auto& r : p.Rewards)
        if (r.Name == reward) return true;
    return false;
}

}  // namespace

void CheckPackCatalogue(const std::string& path, ConfigFighter* fighters, std::vector<std::string>& errors) {
    auto error = [&](const std::string& where, const std::string& what) {
        errors.push_back(where + ": " + what);
    };
    IAPPackages packages;
    std::string loadError;
    // Without records the later rules would only add a "no pack" line for each product, so the
    // load error stands alone.
    if (!LoadRecord(path, "IAPPackages", packages, loadError)) return error(path, loadError);

    // The pointers lead into packages.Data, which must not grow or shrink while the index is in
    // use.
    std::map<std::string, const PackageInfo*> byId;
    for (size_t i = 0; i < packages.Data.size(); ++i) {
        const PackageInfo& p = packages.Data[i];
        const std::string w = path + ".Data[" + std::to_string(i) + "]";
        // The first-purchase entry only describes an offer, so it may cost 0 and hold no rewards
        // as far as this loop is concerned.
        const bool storeProduct = p.Identifier != GameIAP::FirstPurchasePack;
        if (p.Identifier.empty())
            error(w + ".Identifier", "empty");
        else if (!byId.emplace(p.Identifier, &p).second)
            error(w + ".Identifier", "duplicate id " + p.Identifier);
        if (p.Title.empty()) error(w + ".Title", "empty");
        if (p.Description.empty()) error(w + ".Description", "empty");
        if (!IsCurrencyCode(p.Currency)) error(w + ".Currency", "not a currency code like \"USD\"");
        // Written as a negated comparison so that a price that is not a number fails too.
        if (storeProduct && !(p.Price > 0)) error(w + ".Price", "a store product needs a price above 0");
        if (!storeProduct && p.Price < 0) error(w + ".Price", "negative");
        if (p.Icon.empty() || !eng::LoadSprite(p.Icon)) error(w + ".Icon", "no sprite at \"" + p.Icon + "\"");
        if (p.Rewards.empty() && storeProduct) error(w + ".Rewards", "a pack that grants nothing");
        for (size_t k = 0; k < p.Rewards.size(); ++k) {
            const RewardInfo& r = p.Rewards[k];
            const std::string rw = w + ".Rewards[" + std::to_string(k) + "]";
            if (!kRewardNames.count(r.Name)) {
                error(rw + ".Name", "\"" + r.Name + "\" is not a reward the store grants");
                // The meaning of Amount depends on the name, so an unknown name gets no amount
                // check.
                continue;
            }
            if ((r.Name == "gold" || r.Name == "diamond") && r.Amount <= 0)
                error(rw + ".Amount", "must be above 0");
            // For this reward Amount is a fighter id, not a count: 7 means fighter 7 must be in
            // the table.
            if (r.Name == "character" && fighters) {
                const ConfigFighterRecord* f = fighters->GetRecord(r.Amount);
                if (!f)
                    error(rw + ".Amount",
                          "fighter " + std::to_string(r.Amount) + " is not in the fighter table");
                else if (f->price_type == CurrencyType::GOLD && f->unlock_price == 0)
                    error(rw + ".Amount", "fighter " + std::to_string(r.Amount) +
                                              " is free from the start: the reward would grant nothing");
            }
        }
    }

    // What the game sells by name, and the reward each is sold for.
    const std::pair<const char*, const char*> kProducts[] = {
        {GameIAP::UniversalPack, "universalpack"},
        {GameIAP::StarterPack, "character"},
        {GameIAP::WarriorPack, "character"},
        {GameIAP::VillainPack, "character"},
        {GameIAP::GosuPack, "character"},
        {GameIAP::UltraPack, "character"},
        {GameIAP::HeroicPack, "character"},
        {GameIAP::SingleFighterPack, "singlefighter"},
        {GameIAP::SingleFighterPack2, "singlefighter"},
        {GameIAP::SingleFighterPack3, "singlefighter"},
        {GameIAP::RemoveAdsPack, "removeads"},
        {GameIAP::BoosterPack, "boosterpack"},
        {GameIAP::x2GoldPack, "doublegold"},
        {GameIAP::x2DiamondPack, "doublediamond"},
    };
    for (auto& [id, reward] : kProducts) {
        // A missing pack and a pack without its reward give different messages, and at most one of
        // them per product.
        auto it = byId.find(id);
        if (it == byId.end())
            error(path + ".Data", std::string("no pack ") + id);
        else if (!Holds(*it->second, reward))
            error(path + ".Data", std::string(id) + " must hold a \"" + reward + "\" reward");
    }
    bool gold = false, diamond = false;
    for (auto& [id, p] : byId) {
        if (StartsWith(id, GameIAP::GoldPackPrefix)) {
            // Set by the prefix alone, so a gold pack lacking its reward is reported for that and
            // not also as missing.
            gold = true;
            if (!Holds(*p, "gold")) error(path + ".Data", id + " must hold a \"gold\" reward");
        }
        if (StartsWith(id, GameIAP::DiamondPackPrefix)) {
            diamond = true;
            if (!Holds(*p, "diamond")) error(path + ".Data", id + " must hold a \"diamond\" reward");
        }
    }
    if (!gold)
        error(path + ".Data", std::string("no gold pack (an id beginning ") + GameIAP::GoldPackPrefix + ")");
    if (!diamond)
        error(path + ".Data",
              std::string("no diamond pack (an id beginning ") + GameIAP::DiamondPackPrefix + ")");

    // The durable packs leave the screens once owned, so every reward of theirs must be claimable.
    for (const char* id : {GameIAP::UniversalPack, GameIAP::StarterPack}) {
        auto it = byId.find(id);
        // Absence was already reported by the product table above.
        if (it == byId.end()) continue;
        if (it->second->Type != eProductType::NonConsumable)
            error(path + ".Data", std::string(id) + " must be NonConsumable");
        // One unclaimable reward is enough to fail: "character" with "doublegold" is reported for
        // "doublegold".
        for (auto& r : it->second->Rewards)
            if (!kClaimable.count(r.Name))
                error(path + ".Data",
                      std::string(id) + ": a \"" + r.Name + "\" reward means it is never owned");
    }

    auto first = byId.find(GameIAP::FirstPurchasePack);
    if (first == byId.end()) {
        error(path + ".Data",
              std::string("no entry ") + GameIAP::FirstPurchasePack + " (the first-purchase offer)");
    } else if (first->second->Rewards.empty() ||
               (first->second->Rewards[0].Name != "gold" && first->second->Rewards[0].Name != "diamond")) {
        error(path + ".Data", std::string(GameIAP::FirstPurchasePack) +
                                  ": the first reward must be gold or diamonds (the offer shows its amount)");
    }
}

}  // namespace content
