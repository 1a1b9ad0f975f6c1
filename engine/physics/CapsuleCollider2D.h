// A capsule collider: `size` (width, height) in local units; a vertical capsule has round caps
// at the top and bottom (radius = width / 2), a horizontal one at the sides (radius = height / 2).
// A capsule shorter than its width is a circle.
#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    void Serialize(Archive& ar) override;

protected:
    LocalShape Shape(float sx, float sy) const override;
    ShapeFields Fields() const override { return {size, 0, static_cast<int>(direction)}; }
};

}  // namespace eng
