// "ShopMenu": the fighter shop with four tabs: every fighter's card (by sort priority, the
// card's colour by price kind), the gold and the diamond pages (packs, a video item and a free
// item) and the other packs (the durable ones added after the authored ones). Parameters:
// [(optional) eShopMenuType tab, (optional) float horizontal scroll 0..1 of that tab's page].
// Back returns to the menu set with SetBackMenu, else the main menu.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreItem.h"
#include "shop/ShopCharacterItem.h"

enum class eShopMenuType { Heroes = 0, Gold = 1, Diamond = 2, Packs = 3, NUM = 4 };

class ShopMenu : public BaseUIMenu {
public:
    // Card colours: 0 free and wheel fighters, 1 ad fighters, 2 priced gold and store
    // fighters, 3 diamond fighters.
    std::vector<eng::Color> ShopItemBackgrounds;
    eng::Ref<ShopCharacterItem> ShopItem;
    eng::Ref<eng::GameObject> CollectionNumber;
    std::vector<eng::Ref<IAPStoreItem>> MoneyPack;
    std::vector<eng::Ref<IAPStoreAdsItem>> MoneyAdsPack;
    eng::Ref<IAPStoreItem> PackItem;
    eng::Ref<eng::ui::Button> BackButton;
    std::vector<eng::Ref<eng::ui::Button>> TabButton;
    // 2t: tab t's look while not selected, 2t + 1: while selected.
    std::vector<eng::Ref<eng::GameObject>> ImageTabButton;
    std::vector<eng::Ref<eng::ui::ScrollRect>> TabContent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void Update() override;
    void HandleSafeChoice() override;
    void SetBackMenu(const std::string& name) { mBackMenuName = name; }
    void ShowTab(eShopMenuType tab);
    eShopMenuType CurrentTab() const { return mCurrentMenu; }
    const std::vector<eng::Ref<ShopCharacterItem>>& Cards() const { return mShopItem; }
    const std::vector<eng::Ref<IAPStoreItem>>& PackItems() const { return mPackItems; }
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();
    void RefreshTab();

    eShopMenuType mCurrentMenu = eShopMenuType::Heroes;
    std::string mBackMenuName;
    float mPendingScroll = -1;
    std::vector<eng::Ref<ShopCharacterItem>> mShopItem;
    std::vector<eng::Ref<IAPStoreItem>> mPackItems;
};
