// Content-folder file reads for skeletons and animator clips.
#include "engine/anim/AssetFiles.h"

#include <fstream>
#include <sstream>

namespace eng::anim {

bool ReadAssetText(const std::string& relativePath, std::string& out) {
    if (relativePath.empty() || relativePath[0] == '/' || relativePath.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    std::ifstream in(std::string(KORVANE_ASSET_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace eng::anim
