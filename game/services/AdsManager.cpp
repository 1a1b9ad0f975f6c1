// The ad facade singleton.
#include "services/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "foundation/startup/ServiceSections.h"

KORVANE_COMPONENT(AdsManager);
KORVANE_COMPONENT(GameAds);

void AdsManager::PurchaseRemoveAds() {
    mRemoveAds = true;
    // Kept in the "ads" record so that it survives a restart.
    JsonRecordSection& ads = service_sections::Ads();
    ads.record()["RemoveAds"] = true;
    ads.SetDataChanged(true);
}

bool AdsManager::IsAdsRemoved() const {
    if (mRemoveAds) return true;
    const auto& r = service_sections::Ads().record();
    auto it = r.find("RemoveAds");
    return it != r.end() && it->is_boolean() && it->get<bool>();
}
