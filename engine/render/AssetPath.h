// Short helpers for files under the asset root. The root itself belongs to eng::Resources (the
// build's KORVANE_ASSET_DIR unless set at run time); these forward to it.
#pragma once
#include <string>
#include <string_view>

namespace eng {

const std::string& AssetRoot();
void SetAssetRoot(std::string root);
// "<root>/<relative>"; "" when the path is absolute or climbs out of the root ("..").
std::string AssetPath(std::string_view relative);

}  // namespace eng
