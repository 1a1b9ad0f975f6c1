// A circle collider: `radius` scaled by the larger of the object's |x| and |y| scale.
#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    void Serialize(Archive& ar) override;

protected:
    LocalShape Shape(float sx, float sy) const override;
    ShapeFields Fields() const override { return {{}, radius, 0}; }
};

}  // namespace eng
