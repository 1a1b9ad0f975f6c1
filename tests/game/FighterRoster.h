// A fighter table for the game's tests: fighters 0..n-1, all available, 0 and 2 free (GOLD 0)
// and the others 100 diamonds, unless `priced` gives (id, price type, price) for some.
#pragma once
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/data/ConfigDataManager.h"

inline void InstallFighterRoster(int n, const std::vector<std::tuple<int, CurrencyType, int>>& priced = {}) {
    auto table = std::make_shared<ConfigFighter>();
    ConfigDataManager::availableFighters.clear();
    for (int id = 0; id < n; ++id) {
        ConfigFighterRecord r;
        r.id = id;
        r.name = std::string("F").append(std::to_string(id));
        bool free = id == 0 || id == 2;
        r.price_type = free ? CurrencyType::GOLD : CurrencyType::DIAMOND;
        r.unlock_price = free ? 0 : 100;
        for (auto& [pid, type, price] : priced)
            if (pid == id) r.price_type = type, r.unlock_price = price;
        table->records.push_back(r);
        ConfigDataManager::availableFighters.push_back(id);
    }
    for (size_t i = 0; i < table->records.size(); ++i)
        ConfigDataManager::UpdateUIInfo(table->records[i], static_cast<int>(i));
    ConfigDataManager::configFighter = table;
}
