// The start scene's ad facade for the game's tests: a "GameAds" object with the offline
// network's units, `configure` applied before it first shows, its save section fresh.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "services/AdsManager.h"

inline GameAds* MakeOfflineAdsFacade(const std::function<void(GameAds&)>& configure = nullptr) {
    eng::GameObject* g = eng::GameObject::Create("GameAds");
    g->SetActive(false);
    auto* ads = g->AddComponent<GameAds>();
    ads->_Config.SDKKey = "key";
    ads->_Config.BannerAdUnitId = "banner";
    ads->_Config.InterstitialAdUnitId = "inter";
    ads->_Config.RewardedAdUnitId = "rewarded";
    if (configure) configure(*ads);
    g->SetActive(true);
    ads->SetData("");
    return ads;
}
