// What a sprite renderer's material can do without shaders: a colour, the main texture's scale
// and offset (repeat is emulated by tiling), and the grey (disabled) look.
#pragma once
#include "engine/core/Math.h"

namespace eng {

class Archive;

struct Material {
    Color color = Color::white();
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool grey = false;

    bool tiles() const { return mainTextureScale != Vector2{1, 1} || mainTextureOffset != Vector2{0, 0}; }
    void Serialize(Archive& ar);
};

}  // namespace eng
