// "IAPStoreMenu": the pack store: the pack items of its layout and one item per durable pack
// (copies of DurableItemPrefab, which hides), and its video items, whose location is the
// screen's own path. Back (and the back key) leads to the fighter shop. Prices and the owned
// state follow every catalogue refresh while the screen shows.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreItem.h"

class IAPStoreMenu : public BaseUIMenu {
public:
    eng::Ref<IAPStoreItem> DurableItemPrefab;
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void UpdateAllUI();
    const std::vector<eng::Ref<IAPStoreItem>>& DurableItems() const { return mDurableItems; }
    const std::vector<eng::Ref<IAPStoreAdsItem>>& AdsItems() const { return mAdsItems; }
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();

    std::vector<eng::Ref<IAPStoreItem>> mDurableItems;
    std::vector<eng::Ref<IAPStoreAdsItem>> mAdsItems;
};
