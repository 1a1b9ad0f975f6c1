// Reads skeleton files (format in engine/anim/README.md) and caches them by asset path.
// Content errors name the asset path and the field at fault; a bad file loads as nullptr.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace eng::anim {

// Parses skeleton JSON text. On failure returns nullptr and, when `error` is given, sets it to a
// message naming `path` and the field.
std::shared_ptr<const SkeletonData> ParseSkeletonJson(std::string_view text, const std::string& path,
                                                      std::string* error = nullptr);

// Loads "assets/<path>.json" once and shares it; a missing or bad file is logged once (with the
// reason) and returns nullptr.
std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path);

// Forgets cached skeletons (tests that rewrite files; content reload).
void ClearSkeletonCache();

}  // namespace eng::anim
