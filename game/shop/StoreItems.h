// What the store screens share over their items: the pack list built from a template (the
// authored items beside it, then one copy per durable pack before the template, which hides),
// the video items found under a screen, and refreshing a list of items.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "shop/IAPStoreAdsItem.h"
#include "shop/IAPStoreItem.h"

namespace store_items {

// The active pack items beside `tpl` and a copy of it per durable pack, each with `parent` as
// its screen. Items hidden at this moment are left out.
std::vector<eng::Ref<IAPStoreItem>> BuildPackList(IAPStoreItem* tpl, BaseUIMenu* parent);

// Every active item of type T under `root`.
template <class T>
std::vector<eng::Ref<T>> Collect(eng::GameObject* root) {
    std::vector<eng::Ref<T>> out;
    if (root)
        for (T* t : root->GetComponentsInChildren<T>()) out.emplace_back(t);
    return out;
}

// Refreshes the items that are shown.
template <class T>
void UpdateShown(const std::vector<eng::Ref<T>>& items) {
    for (auto& i : items)
        if (T* t = i.get(); t && t->gameObject()->activeSelf()) t->UpdateUI();
}

}  // namespace store_items
