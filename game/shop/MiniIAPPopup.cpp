// The small store popup.
#include "shop/MiniIAPPopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/sound/AudioManager.h"
#include "shop/StoreItems.h"

// Collects the pack and video items already in its layout into the lists inherited from
// StoreScreen, and closes through one Pop, which adds the back sound for the button and the back
// key alike.
KORVANE_COMPONENT(MiniIAPPopup);

void MiniIAPPopup::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Pop(); }, this);
    mPackItems = store_items::Collect<IAPStoreItem>(gameObject());
    mAdsItems = store_items::Collect<IAPStoreAdsItem>(gameObject());
    // Gives each pack this popup's UIIdentifier as its purchase location.
    for (auto& i : mPackItems) i->SetParentMenu(this);
}

void MiniIAPPopup::Pop() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void MiniIAPPopup::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { Pop(); });
}

void MiniIAPPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("BackButton", BackButton);
}
