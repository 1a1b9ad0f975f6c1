// The store products (packs) as content describes them: "Config/IAPPackages", an IAPPackages
// asset whose Data lists every PackageInfo in its authored order. Plain records.
#pragma once
#include <string>
#include <vector>

#include "foundation/data/RecordIO.h"

enum class eProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
template <>
struct record::EnumRange<eProductType> {
    static constexpr int min = 0, max = 2;
};
// "Consumable", "NonConsumable", "Subscription".
std::string ToString(eProductType type);

// One reward of a pack: a name HandleReward knows ("gold", "character", ...) and a count, or a
// fighter id for "character".
struct RewardInfo {
    std::string Name;
    int Amount = 0;
    bool operator==(const RewardInfo&) const = default;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Name", Name);
        ar("Amount", Amount);
    }
};

struct PackageInfo {
    std::string Identifier;  // the store product id, also the key of both catalogue tables
    std::string Icon;        // sprite path
    eProductType Type = eProductType::Consumable;
    std::string Title;
    std::string Description;
    double Price = 0;
    std::string Currency;
    std::vector<RewardInfo> Rewards;  // in the order they are granted
    // "{0} {1}" of Price and Currency: "4.99 USD", "2 EUR". Built, never read from content.
    std::string DisplayPrice;

    // The label of a price: the shortest text with '.', one blank, the currency.
    static std::string PriceLabel(double price, const std::string& currency);
    void SetPrice(double price, const std::string& currency) {
        Price = price;
        Currency = currency;
        DisplayPrice = PriceLabel(price, currency);
    }

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Identifier", Identifier);
        ar("Icon", Icon);
        ar("Type", Type);
        ar("Title", Title);
        ar("Description", Description);
        ar("Price", Price);
        ar("Currency", Currency);
        ar("Rewards", Rewards);
    }
};

struct IAPPackages {
    std::vector<PackageInfo> Data;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("Data", Data);
    }
};
