// The ad facade singleton.
#include "services/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(AdsManager);
KORVANE_COMPONENT(GameAds);

void AdsManager::PurchaseRemoveAds() {
    mRemoveAds = true;
}

bool AdsManager::ShowInterstitial(std::function<void()>, const std::string&) {
    return false;
}

void AdsManager::ShowRewardVideo(std::function<void(bool)>, const std::string&) {}

bool AdsManager::IsRewardAvailable(const std::string&) {
    return false;
}
