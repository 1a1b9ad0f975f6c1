// A layer-mask field of a template: written as a list of layer names (["NPC"]) so content does
// not depend on layer numbers; a plain number is accepted too. Copies write the number.
#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/Archive.h"
#include "engine/core/Layers.h"

inline void LayerMaskField(eng::Archive& ar, const char* name, uint32_t& mask) {
    if (ar.reading()) {
        eng::Json& n = ar.node();
        if (n.is_object() && n.contains(name) && n[name].is_array()) {
            uint32_t m = 0;
            for (const auto& e : n[name]) {
                int layer = e.is_string() ? eng::LayerMask::NameToLayer(e.get<std::string>()) : -1;
                if (layer < 0) ar.Error(ar.where() + "." + name, "unknown layer " + e.dump());
                m |= eng::LayerMask::Bit(layer);
            }
            mask = m;
            eng::Json copy = static_cast<int64_t>(m);
            n[name] = copy;  // consumed below as the number
        }
    }
    ar(name, mask);
}
