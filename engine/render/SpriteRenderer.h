// Draws one sprite at its game object's transform: colour with alpha, flips, sorting layer and
// order, a material (colour, texture scale/offset with repeat, grey), additive blending.
#pragma once
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public RenderComponent {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    bool additive = false;

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    // The sprite's world-space size times the object's scale.
    Vector2 size() const;

    void Draw(Renderer& r, const CameraView& view) override;
    void Serialize(Archive& ar) override;

private:
    Material material_;
};

}  // namespace eng
