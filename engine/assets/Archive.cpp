// Archive helpers that need no template parameters.
#include "engine/assets/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"

namespace eng {

// Compares the node's keys with the names that operator() recorded in used_, so it gives a useful
// answer only after the type's Serialize has run in read mode. A node that is not an object has no
// keys and yields an empty list.
std::vector<std::string> Archive::UnusedKeys(std::initializer_list<const char*> ignore) const {
    std::vector<std::string> out;
    if (!node_.is_object()) return out;
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& k = it.key();
        bool used = std::find(used_.begin(), used_.end(), k) != used_.end();
        for (const char* i : ignore) used = used || k == i;
        if (!used) out.push_back(k);
    }
    return out;
}

void Archive::ReportUnused(std::initializer_list<const char*> ignore) {
    for (auto& k : UnusedKeys(ignore)) Error(where_, "unknown field '" + k + "'");
}

// Accepts minN to n numbers and leaves the rest of `out` untouched, so callers fill in defaults
// first. The range is checked as a double, before the cast could overflow. A failure midway leaves
// earlier elements written, which is why callers pass a scratch array.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minN) {
    if (!j.is_array() || j.size() < minN || j.size() > n) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

namespace detail {
std::shared_ptr<void> LoadAssetErased(const std::type_info& t, const std::string& path) {
    return Resources::LoadErased(t, path);
}
const std::string* AssetPathOf(const void* p) { return Resources::PathOf(p); }
GameObject* LoadTemplateForRef(const std::string& path) { return Resources::LoadTemplate(path); }
std::string TemplatePathOf(const GameObject* g) { return Resources::TemplatePathOf(g); }
const std::string* ComponentName(const Component& c) { return ComponentRegistry::NameOf(c); }
// Returns the first live component whose registered name matches exactly; destroyed ones and those
// without a registered name are passed over.
Component* FindComponentByTypeName(GameObject* g, const std::string& type) {
    for (auto& c : g->components()) {
        if (c->IsDestroyed()) continue;
        const std::string* n = ComponentRegistry::NameOf(*c);
        if (n && *n == type) return c.get();
    }
    return nullptr;
}
}  // namespace detail

}  // namespace eng
