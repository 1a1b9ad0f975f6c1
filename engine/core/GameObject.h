// Game objects: name, active flag, layer, tag, a Transform and components. Created with
// GameObject::Create, eng::Instantiate or templates; owned by the World; destroyed with
// eng::Destroy (absent at once, freed at the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
public:
    // A new active object in the active scene (or under `parent`, keeping its local pose at 0).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    Scene* scene() const;
    int sceneHandle() const { return scene_; }
    void SetSceneHandle(int h) { scene_ = h; }
    // A template (prefab) object: never updated, only copied by Instantiate.
    bool isTemplate() const { return isTemplate_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (the template registry's factories).
    Component* AddComponentRaw(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children()) {
            GameObject* g = ch->gameObject();
            if (g->IsDestroyed() || (!includeInactive && !g->activeSelf())) continue;
            if (T* t = g->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy() && !isTemplate_)) continue;
            if (T* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only. A name with '/' is a path from a root object.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class TemplateBuilder;
    void SetActiveChangedFromParenting(bool now);
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !activeSelf_)) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool constructing_ = false;  // hooks held back while a copy or template is being built
    int scene_ = -1;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return go_->GetComponentInParent<T>(includeInactive);
}

// Destroys a game object (with its children) or a component. Idempotent. With a delay the
// object is destroyed after that many scaled seconds.
void Destroy(Object* obj, float delay = 0);
template <class T>
void Destroy(const Ref<T>& r, float delay = 0) { Destroy(static_cast<Object*>(r.get()), delay); }
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// Copies a game object tree (a template or a live object): serialised fields are copied,
// references inside the tree are remapped to the copy. Awake/OnEnable run inside for active copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Every active component of type T in the loaded scenes, in creation order.
std::vector<Component*> FindAllComponents(bool includeInactive);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : FindAllComponents(includeInactive))
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : FindAllComponents(includeInactive))
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace eng
