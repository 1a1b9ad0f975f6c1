// A box collider: `size` in the object's local units (scaled by the object), centred at `offset`.
#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    void Serialize(Archive& ar) override;

protected:
    LocalShape Shape(float sx, float sy) const override;
    ShapeFields Fields() const override { return {size, 0, 0}; }
};

}  // namespace eng
