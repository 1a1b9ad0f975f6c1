// "IAPStoreMenu": the pack store: the pack items of its layout and one item per durable pack
// (copies of DurableItemPrefab, which hides), and its video items, whose location is the
// screen's own path. Back (and the back key) leads to the fighter shop. Prices and the owned
// state follow every catalogue refresh while the screen shows.
#pragma once
#include "engine/ui/Button.h"
#include "shop/StoreScreen.h"

class IAPStoreMenu : public StoreScreen {
public:
    eng::Ref<IAPStoreItem> DurableItemPrefab;
    eng::Ref<eng::ui::Button> BackButton;

    void Awake() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnBack();
};
