// Content-folder file reads for skeletons and animator clips, below the render module's asset
// root (so a run-time asset folder applies to them too).
#include "engine/anim/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/render/AssetPath.h"

namespace eng::anim {

bool ReadAssetText(const std::string& relativePath, std::string& out) {
    if (relativePath.empty() || relativePath[0] == '/' || relativePath.find('\\') != std::string::npos) return false;
    std::string full = AssetPath(relativePath);  // "" when the path climbs out of the root
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace eng::anim
