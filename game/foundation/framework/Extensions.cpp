// Deep child search and recursive layers.
#include "foundation/framework/Extensions.h"

namespace TranformExtensions {

// Walks the transform tree by recursion, either to find a named descendant or to put a whole
// subtree on one layer. A null start finds or changes nothing.
eng::Transform* FindDeepChild(const eng::Transform* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (eng::Transform* child : aParent->children()) {
        // Skipping a destroyed child skips its whole subtree as well.
        if (child->gameObject()->IsDestroyed()) continue;
        if (child->gameObject()->name() == aName) return child;
        if (eng::Transform* found = FindDeepChild(child, aName)) return found;
    }
    return nullptr;
}

}  // namespace TranformExtensions

void SetLayerRecursively(eng::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (eng::Transform* child : obj->transform()->children()) SetLayerRecursively(child->gameObject(), newLayer);
}
