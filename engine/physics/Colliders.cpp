// The three collider types: their serialised fields and their shapes at a given scale.
#include <algorithm>
#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

// Registers three collider components and turns the fields of each into a LocalShape: a kind plus
// half extents, a radius or a core segment. Serialize hands over the base collider's fields first,
// then the shape's own. Shape takes the scale as arguments and drops signs with fabs, so a
// mirrored frame gives the same shape as an unmirrored one.
KORVANE_COMPONENT_AS(eng::BoxCollider2D, "BoxCollider2D");
KORVANE_COMPONENT_AS(eng::CircleCollider2D, "CircleCollider2D");
KORVANE_COMPONENT_AS(eng::CapsuleCollider2D, "CapsuleCollider2D");

namespace eng {

void BoxCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    ar("size", size);
}

Collider2D::LocalShape BoxCollider2D::Shape(float sx, float sy) const {
    LocalShape s;
    s.kind = Kind::Box;
    s.half = {std::fabs(size.x * sx) * 0.5f, std::fabs(size.y * sy) * 0.5f};
    return s;
}

void CircleCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    ar("radius", radius);
}

Collider2D::LocalShape CircleCollider2D::Shape(float sx, float sy) const {
    LocalShape s;
    s.kind = Kind::Circle;
    // The larger factor wins, so a circle stays round under uneven scale: radius 0.5 at scale (2,
    // -3) gives 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(sx), std::fabs(sy));
    return s;
}

void CapsuleCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    ar("size", size);
    ar("direction", direction);
}

Collider2D::LocalShape CapsuleCollider2D::Shape(float sx, float sy) const {
    float w = std::fabs(size.x * sx), h = std::fabs(size.y * sy);
    LocalShape s;
    bool vertical = direction == CapsuleDirection2D::Vertical;
    s.radius = (vertical ? w : h) * 0.5f;
    // Half the length less the cap radius: a vertical (1, 3) gives radius 0.5 and a half core of
    // 1. A vertical (2, 1) clamps to 0 and becomes a circle of radius 1.
    float halfCore = std::max(0.f, (vertical ? h : w) * 0.5f - s.radius);
    if (halfCore <= 0) {
        s.kind = Kind::Circle;
        return s;
    }
    s.kind = Kind::Capsule;
    s.segment = vertical ? Vector2{0, halfCore} : Vector2{halfCore, 0};
    return s;
}

}  // namespace eng
