// eng::Instantiate: copies through the template builder, then places and activates the copy.
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) {
        log::Error("Instantiate of a missing object");
        return nullptr;
    }
    World& w = World::Get();
    int scene = parent ? parent->gameObject()->sceneHandle() : w.activeScene()->handle();
    GameObject* g = TemplateBuilder::Clone(original, false, scene);
    if (!g) return nullptr;
    g->SetName(original->name() + "(Clone)");
    if (parent) g->transform()->SetParent(parent, worldPositionStays);
    w.Activate(g);
    return g;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        log::Error("Instantiate of a missing object");
        return nullptr;
    }
    World& w = World::Get();
    int scene = parent ? parent->gameObject()->sceneHandle() : w.activeScene()->handle();
    GameObject* g = TemplateBuilder::Clone(original, false, scene);
    if (!g) return nullptr;
    g->SetName(original->name() + "(Clone)");
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
    w.Activate(g);
    return g;
}

}  // namespace eng
