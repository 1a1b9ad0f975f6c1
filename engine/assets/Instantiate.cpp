// eng::Instantiate: copies through the template builder, then places and activates the copy.
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// A held-back copy in the parent's scene (or the active one), named like the engine we mirror.
GameObject* Copy(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        log::Error("Instantiate of a missing object");
        return nullptr;
    }
    World& w = World::Get();
    int scene = parent ? parent->gameObject()->sceneHandle() : w.activeScene()->handle();
    GameObject* g = TemplateBuilder::Clone(original, false, scene);
    if (g) g->SetName(original->name() + "(Clone)");
    return g;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* g = Copy(original, parent);
    if (!g) return nullptr;
    if (parent) g->transform()->SetParent(parent, worldPositionStays);
    World::Get().Activate(g);
    return g;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* g = Copy(original, parent);
    if (!g) return nullptr;
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
    World::Get().Activate(g);
    return g;
}

}  // namespace eng
