// Component types by class name, for templates. A component registers itself in its .cpp:
//   KORVANE_COMPONENT(MyBehaviour);                       // global-namespace class
//   KORVANE_COMPONENT_AS(eng::SpriteRenderer, "SpriteRenderer");
// (the executables link the libraries whole, so the registration always runs).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"

namespace eng {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::type_index type;
};

class ComponentRegistry {
public:
    static bool Add(const std::string& name, std::function<std::unique_ptr<Component>()> make, std::type_index t);
    template <class T>
    static bool Register(const std::string& name) {
        return Add(name, [] { return std::unique_ptr<Component>(new T()); }, std::type_index(typeid(T)));
    }
    static const ComponentType* Find(const std::string& name);
    // Registered name of the component's dynamic type, or nullptr.
    static const std::string* NameOf(const Component& c);
};

}  // namespace eng

#define KORVANE_CONCAT_INNER(a, b) a##b
#define KORVANE_CONCAT(a, b) KORVANE_CONCAT_INNER(a, b)
#define KORVANE_COMPONENT_AS(Type, Name) \
    static const bool KORVANE_CONCAT(korvane_component_, __LINE__) = ::eng::ComponentRegistry::Register<Type>(Name)
#define KORVANE_COMPONENT(Type) KORVANE_COMPONENT_AS(Type, #Type)
