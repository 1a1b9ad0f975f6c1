// What the pack store and the small store popups share: their pack and video items, the video
// items' location (the screen's own path, set at each opening) and a refresh of the pack items
// at each opening and at every catalogue refresh while the screen shows.
#pragma once
#include <vector>

#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreItem.h"

class StoreScreen : public BaseUIMenu {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void UpdateAllUI();
    const std::vector<eng::Ref<IAPStoreItem>>& PackItems() const { return mPackItems; }
    const std::vector<eng::Ref<IAPStoreAdsItem>>& AdsItems() const { return mAdsItems; }

protected:
    std::vector<eng::Ref<IAPStoreItem>> mPackItems;
    std::vector<eng::Ref<IAPStoreAdsItem>> mAdsItems;
};
