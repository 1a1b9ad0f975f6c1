// The small store popups ("Popup/GoldIAPPopup", "Popup/DiamondIAPPopup"): the pack, video and
// free items of their layout, opened when a spend finds the balance short and from the top
// bar. Video items take the popup's path as their location; Back (and the back key) closes.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreItem.h"

class MiniIAPPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void Pop() override;
    void HandleSafeChoice() override;
    void UpdateAllUI();
    const std::vector<eng::Ref<IAPStoreItem>>& Items() const { return mItems; }
    const std::vector<eng::Ref<IAPStoreAdsItem>>& AdsItems() const { return mAdsItems; }
    void Serialize(eng::Archive& ar) override;

private:
    std::vector<eng::Ref<IAPStoreItem>> mItems;
    std::vector<eng::Ref<IAPStoreAdsItem>> mAdsItems;
};
