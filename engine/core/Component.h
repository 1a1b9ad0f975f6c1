// A component lives on one game object. It is created by GameObject::AddComponent (or a
// template), never by hand, and it is destroyed with eng::Destroy.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Archive;

class Component : public Object {
public:
    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Serialised fields for templates; override in components that templates configure.
    virtual void Serialize(Archive&) {}
    // Called once when the component joins a scene object (also an inactive one), before any
    // hook; never for template objects.
    virtual void OnCreate() {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* go_ = nullptr;
};

}  // namespace eng
