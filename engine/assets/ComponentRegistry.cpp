// Name and type tables of registered components.
#include "engine/assets/ComponentRegistry.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Keeps two maps, from name to factory and from C++ type back to name, so a component can be built
// from its name and written out under it again. Add fills both; Find and NameOf only read.
struct Tables {
    std::unordered_map<std::string, ComponentType> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
// Made on first use, because registrations run during static initialisation, in no fixed order
// across source files.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

bool ComponentRegistry::Add(const std::string& name, std::function<std::unique_ptr<Component>()> make,
                            std::type_index type) {
    auto& t = T();
    if (t.byName.count(name)) {
        log::Error("component type registered twice: ", name);
        return false;
    }
    t.byName.emplace(name, ComponentType{name, std::move(make), type});
    // A type added under a second name keeps its first one here.
    t.byType.emplace(type, name);
    return true;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const std::string* ComponentRegistry::NameOf(const Component& c) {
    auto& t = T();
    auto it = t.byType.find(std::type_index(typeid(c)));
    return it == t.byType.end() ? nullptr : &it->second;
}

}  // namespace eng
