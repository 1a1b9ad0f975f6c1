// Collider registration, serialised fields and world bounds.
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyStore.h"
#include "engine/physics/ColliderPose.h"

namespace eng {

using physics_detail::Registry;

// Ties a collider's lifetime to the registry, which holds raw pointers: OnCreate adds it and the
// destructor must take it out. World bounds are worked out afresh from the transform and the
// type's Shape, not from the registry's body.
Collider2D::~Collider2D() { Registry::Get().Remove(this); }

void Collider2D::OnCreate() { Registry::Get().Add(this); }

void Collider2D::Serialize(Archive& ar) {
    ar("offset", offset);
    ar("isTrigger", isTrigger);
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Bounds Collider2D::bounds() const {
    GameObject* g = gameObject();
    if (!g || !g->activeInHierarchy()) return {};
    physics_detail::Pose2D p = physics_detail::WorldPose(transform());
    LocalShape s = Shape(p.kx, p.ky);
    float c = std::cos(p.angle), sn = std::sin(p.angle);
    Vector2 centre = p.position + physics_detail::Rotate({offset.x * p.kx, offset.y * p.ky}, c, sn);
    float ex = 0, ey = 0;
    switch (s.kind) {
        case Kind::Box:
            // Projects the turned half extents onto the world axes: a half size of (2, 1) turned
            // 90 degrees gives (1, 2).
            ex = std::fabs(c) * s.half.x + std::fabs(sn) * s.half.y;
            ey = std::fabs(sn) * s.half.x + std::fabs(c) * s.half.y;
            break;
        case Kind::Circle:
            ex = ey = s.radius;
            break;
        case Kind::Capsule: {
            // Only the core segment turns; the round caps add the radius on both axes. Segment (0,
            // 1) with radius 0.5 at 90 degrees gives extents (1.5, 0.5).
            Vector2 seg = physics_detail::Rotate(s.segment, c, sn);
            ex = std::fabs(seg.x) + s.radius;
            ey = std::fabs(seg.y) + s.radius;
            break;
        }
    }
    return Bounds(Vector3(centre.x, centre.y, p.z), Vector3(2 * ex, 2 * ey, 0));
}

}  // namespace eng
