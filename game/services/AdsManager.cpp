// The ad facade singleton.
#include "services/AdsManager.h"

AdsManager& AdsManager::I() {
    static AdsManager instance;
    return instance;
}

void AdsManager::PurchaseRemoveAds() { mRemoveAds = true; }
