// Reads a text file below the content folder for the animation loaders. Rejects absolute paths
// and ".." segments so content names cannot reach outside assets/.
#pragma once
#include <string>

namespace eng::anim {

bool ReadAssetText(const std::string& relativePath, std::string& out);

}  // namespace eng::anim
