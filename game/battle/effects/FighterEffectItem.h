// A stock effect of the spawner: a template (resource path) and where it appears.
#pragma once
#include <string>

#include "engine/assets/Archive.h"
#include "engine/core/Math.h"

struct FighterEffectItem {
    std::string prefab;
    eng::Vector3 offset{};
    void Serialize(eng::Archive& ar) {
        ar("prefab", prefab);
        ar("offset", offset);
    }
};

// Same shape; nothing holds one, kept for content that names it.
struct CommonParticleEffect {
    std::string prefab;
    eng::Vector3 offset{};
    void Serialize(eng::Archive& ar) {
        ar("prefab", prefab);
        ar("offset", offset);
    }
};
