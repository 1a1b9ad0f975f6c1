// The pack store.
#include "shop/IAPStoreMenu.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/sound/AudioManager.h"
#include "shop/StoreItems.h"

// Fills the pack store once, in Awake: the video items are collected from the layout and the pack
// list is built around DurableItemPrefab, with this menu as parent. Both lists are members it
// inherits from StoreScreen. The button and the back key meet in OnBack, which pushes the fighter
// shop and then pops this screen.
KORVANE_COMPONENT(IAPStoreMenu);

void IAPStoreMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    mAdsItems = store_items::Collect<IAPStoreAdsItem>(gameObject());
    mPackItems = store_items::BuildPackList(DurableItemPrefab.get(), this);
}

void IAPStoreMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    CanvasManager::Push(GlobalInfo::UIMenuShop);
    Pop();
}

void IAPStoreMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void IAPStoreMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("DurableItemPrefab", DurableItemPrefab)("BackButton", BackButton);
}
