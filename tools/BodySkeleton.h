// Which skeleton file a power level's body plays: its body template names it (each body build
// has its own skeleton). Header-only: each picture tool is one executable.
#pragma once
#include <string>

#include "engine/assets/Resources.h"

namespace body_skeleton {

inline std::string Of(const std::string& level) {
    auto body = eng::Resources::LoadJson("Bodies/" + level);
    if (body && body->contains("components"))
        for (auto& c : (*body)["components"])
            if (c.value("type", "") == "SkeletonAnimation") return c.value("skeletonDataAsset", "");
    return "Skeletons/fighter";
}

}  // namespace body_skeleton
