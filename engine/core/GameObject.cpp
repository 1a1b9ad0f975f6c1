// Game object operations that need the world.
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// Creates, finds and switches game objects by working through the World singleton, whose object
// list the searches walk. Create takes the kind and scene of a new object from its parent, then
// links the two. SetActive tells the World only when the effective state, own flag plus ancestors,
// flips. The name and tag searches skip destroyed, template and inactive objects.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    GameObject* g;
    if (parent && parent->gameObject()->isTemplate_) {
        g = w.NewTemplateObject(std::move(name));
    } else {
        int scene = parent ? parent->gameObject()->scene_ : w.activeScene()->handle();
        g = w.NewObject(std::move(name), scene);
    }
    if (parent) g->transform_->SetParent(parent, false);
    return g;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Sampled on both sides of the write: under an inactive parent both are false, so the flag is
    // stored but the World hears nothing.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now && !isTemplate_ && !constructing_) World::Get().OnActiveChanged(this, now);
}

void GameObject::SetActiveChangedFromParenting(bool now) {
    // Nothing is compared here, so the caller must already know that the effective state changed.
    if (!constructing_) World::Get().OnActiveChanged(this, now);
}

Scene* GameObject::scene() const { return World::Get().GetScene(scene_); }

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Taken before the move empties c. The component is in the list by the time the World is told
    // of it.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Get().OnAttached(this, raw);
}

namespace {
bool Live(const GameObject* g) { return !g->IsDestroyed() && !g->isTemplate() && g->activeInHierarchy(); }
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    auto slash = name.find('/');
    std::string_view head = slash == std::string_view::npos ? name : name.substr(0, slash);
    for (auto& g : World::Get().objects()) {
        if (!Live(g.get())) continue;
        if (slash == std::string_view::npos) {
            if (g->name() == name) return g.get();
        } else if (!g->transform()->parent() && g->name() == head) {
            // For "A/B/C", head is "A" and "B/C" is looked up below that root. If this fails, the
            // loop goes on to another root of the same name.
            Transform* t = g->transform()->Find(name.substr(slash + 1));
            if (t && Live(t->gameObject())) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& g : World::Get().objects())
        if (Live(g.get()) && g->tag() == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& g : World::Get().objects())
        if (Live(g.get()) && g->tag() == tag) out.push_back(g.get());
    return out;
}

void Destroy(Object* obj, float delay) { World::Get().DestroyObject(obj, delay); }

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->IsDestroyed() || obj->isTemplate()) return;
    if (obj->transform()->parent()) {
        log::Warning("DontDestroyOnLoad only works on root objects ('", obj->name(), "')");
        return;
    }
    int h = World::Get().dontDestroyHandle();
    std::vector<Transform*> stack{obj->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Each object carries its own scene handle, so the whole tree is rewritten, with a stack
        // in place of recursion.
        const_cast<GameObject*>(t->gameObject())->SetSceneHandle(h);
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

std::vector<Component*> FindAllComponents(bool includeInactive) {
    std::vector<Component*> out;
    for (Component* c : World::Get().sceneComponents()) {
        GameObject* g = c->gameObject();
        // Checked apart from the active test, so includeInactive never brings back destroyed
        // components.
        if (c->IsDestroyed() || g->IsDestroyed()) continue;
        if (!includeInactive && !g->activeInHierarchy()) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace eng
