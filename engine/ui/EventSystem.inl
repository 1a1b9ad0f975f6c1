// Handler look-up shared by the event system and input helpers.
#pragma once
#include "engine/core/GameObject.h"

namespace eng::ui {

namespace detail {
template <class I>
bool HasHandler(GameObject* g) {
    for (auto& c : g->components()) {
        if (c->IsDestroyed()) continue;
        if (!dynamic_cast<I*>(c.get())) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        return true;
    }
    return false;
}
}  // namespace detail

template <class I>
GameObject* HandlerObject(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (detail::HasHandler<I>(o)) return o;
    }
    return nullptr;
}

// Calls f on every enabled handler I of the object; false when there was none.
template <class I, class F>
bool ExecuteOn(GameObject* g, F&& f) {
    if (!g || g->IsDestroyed()) return false;
    std::vector<Ref<Component>> list;
    for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
    bool any = false;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        f(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

}  // namespace eng::ui
