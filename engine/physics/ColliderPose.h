// Internal to engine/physics: a collider's world frame reduced to 2D (pivot, angle about z, the
// signed x and y scale; a negative x scale is a mirror) and its shape placed in that frame.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace eng::physics_detail {

struct Pose2D {
    Vector2 position{};
    float z = 0;
    float angle = 0;  // radians, counter-clockwise
    float kx = 1;     // signed: negative when the frame is mirrored
    float ky = 1;     // never negative
};

Pose2D WorldPose(const Transform* t);

inline Vector2 Rotate(Vector2 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }

}  // namespace eng::physics_detail
