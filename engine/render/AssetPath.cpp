// Asset root lookup.
#include "engine/render/AssetPath.h"

#include <cstdlib>

namespace eng {
namespace {
std::string& Root() {
    static std::string root = [] {
        const char* env = std::getenv("KORVANE_ASSET_DIR");
        return std::string(env && *env ? env : KORVANE_ASSET_DIR);
    }();
    return root;
}
}  // namespace

const std::string& AssetRoot() { return Root(); }
void SetAssetRoot(std::string root) { Root() = std::move(root); }

std::string AssetPath(std::string_view rel) {
    // Content names never leave the asset folder.
    if (!rel.empty() && rel.front() == '/') return {};
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        if (rel.substr(start, end - start) == "..") return {};
        start = end + 1;
    }
    std::string out = Root();
    if (!out.empty() && out.back() != '/') out += '/';
    out += rel;
    return out;
}

}  // namespace eng
