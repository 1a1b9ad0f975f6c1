// Demangling through the C++ ABI.
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace eng {

std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    return out;
}

}  // namespace eng
