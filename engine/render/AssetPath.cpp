// Asset paths on top of the Resources root.
#include "engine/render/AssetPath.h"

#include "engine/assets/Resources.h"

namespace eng {

const std::string& AssetRoot() { return Resources::root(); }
void SetAssetRoot(std::string root) { Resources::SetRoot(std::move(root)); }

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
    std::string out = Resources::root();
    if (!out.empty() && out.back() != '/') out += '/';
    out += rel;
    return out;
}

}  // namespace eng
