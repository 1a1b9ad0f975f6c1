// The ad facade singleton.
#include "services/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(AdsManager);
KORVANE_COMPONENT(GameAds);

void AdsManager::PurchaseRemoveAds() {
    mRemoveAds = true;
}
