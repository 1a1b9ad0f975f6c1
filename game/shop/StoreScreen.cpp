// Store screens.
#include "shop/StoreScreen.h"

#include "services/IAPManager.h"
#include "shop/StoreItems.h"

// Keeps pack items current by refreshing them at Init and on each catalogue event between OnEnable
// and OnDisable, which removes the handler by its owner, this screen.
void StoreScreen::OnEnable() {
    IAPManager::EventOnIAPPackRefreshed.Add([this] { UpdateAllUI(); }, this);
}

void StoreScreen::OnDisable() {
    IAPManager::EventOnIAPPackRefreshed.RemoveOwner(this);
}

void StoreScreen::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    for (auto& a : mAdsItems)
        if (a) a->ParentLocation = UIIdentifier;
    UpdateAllUI();
}

void StoreScreen::UpdateAllUI() {
    store_items::UpdateShown(mPackItems);
}
