// The simple (unqualified, demangled) name of a type, for object names like "[@AudioManager]".
#pragma once
#include <string>
#include <typeinfo>

namespace eng {

std::string DemangledName(const std::type_info& t);
template <class T>
std::string TypeName() {
    std::string n = DemangledName(typeid(T));
    auto p = n.rfind("::");
    return p == std::string::npos ? n : n.substr(p + 2);
}

}  // namespace eng
