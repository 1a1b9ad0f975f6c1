// Store item lists.
#include "shop/StoreItems.h"

#include "shop/FighterUnlock.h"

namespace store_items {

// Gathers the authored pack items that sit beside the template, then clones the template once per
// durable pack. The scan runs before the cloning, so no clone is collected twice, and a null
// template gives an empty list.
std::vector<eng::Ref<IAPStoreItem>> BuildPackList(IAPStoreItem* tpl, BaseUIMenu* parent) {
    std::vector<eng::Ref<IAPStoreItem>> out;
    if (!tpl) return out;
    eng::Transform* list = tpl->transform()->parent();
    for (int i = 0; list && i < list->childCount(); ++i) {
        auto* item = list->GetChild(i)->gameObject()->GetComponent<IAPStoreItem>();
        if (item && item != tpl && item->gameObject()->activeSelf()) {
            item->SetParentMenu(parent);
            out.emplace_back(item);
        }
    }
    // Each clone takes the template's place and pushes it on by one: with the template at 2,
    // clones land at 2, 3 and so on, in DurablePacks order.
    int at = tpl->transform()->GetSiblingIndex();
    for (const char* id : fighter_unlock::DurablePacks) {
        eng::GameObject* g = eng::Instantiate(tpl->gameObject(), list);
        if (!g) break;
        g->SetName(id);
        g->transform()->SetSiblingIndex(at++);
        g->SetActive(true);
        auto* item = g->GetComponent<IAPStoreItem>();
        item->SetPackName(id, parent);
        out.emplace_back(item);
    }
    tpl->gameObject()->SetActive(false);
    return out;
}

}  // namespace store_items
