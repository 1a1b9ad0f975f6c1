// The ad facade singleton.
#include "services/AdsManager.h"


void AdsManager::PurchaseRemoveAds() { mRemoveAds = true; }
