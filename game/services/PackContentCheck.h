// The content rules of the pack catalogue ("Config/IAPPackages"): every store product the game
// names is there once with a title, a description, a price above 0 in a currency code and a
// picture; rewards are names the catalogue grants, with fighters that exist and start locked;
// each special pack holds the reward it is sold for; the two durable packs can become owned; the
// first-purchase offer leads with a currency amount. Part of the content validator.
#pragma once
#include <string>
#include <vector>

class ConfigFighter;

namespace content {

// `fighters` may be null: fighter rewards are then not looked up. Problems go to `errors` as
// "path.field: what".
void CheckPackCatalogue(const std::string& path, ConfigFighter* fighters, std::vector<std::string>& errors);

}  // namespace content
