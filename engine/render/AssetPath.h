// Where content lives: the asset root (the build's KORVANE_ASSET_DIR unless set at run time,
// e.g. by --assets or the KORVANE_ASSET_DIR environment variable) and paths below it.
#pragma once
#include <string>
#include <string_view>

namespace eng {

const std::string& AssetRoot();
void SetAssetRoot(std::string root);
// "<root>/<relative>"; a relative path that climbs out of the root ("..") yields "".
std::string AssetPath(std::string_view relative);

}  // namespace eng
