// World frame of a transform chain in one walk (position, rotation and scale composed as a 3x3
// matrix), then split into a 2D rotation and signed scales so that mirrored objects stay exact.
#include "engine/physics/ColliderPose.h"

#include <cmath>

namespace eng::physics_detail {
namespace {

struct Frame {
    float m[3][3];
    Vector3 t;
};

Frame Local(const Transform* n) {
    Quaternion q = n->localRotation();
    Vector3 s = n->localScale();
    Vector3 cx = q * Vector3(s.x, 0, 0), cy = q * Vector3(0, s.y, 0), cz = q * Vector3(0, 0, s.z);
    Frame f;
    f.m[0][0] = cx.x, f.m[1][0] = cx.y, f.m[2][0] = cx.z;
    f.m[0][1] = cy.x, f.m[1][1] = cy.y, f.m[2][1] = cy.z;
    f.m[0][2] = cz.x, f.m[1][2] = cz.y, f.m[2][2] = cz.z;
    f.t = n->localPosition();
    return f;
}

// parent ∘ child
Frame Compose(const Frame& p, const Frame& c) {
    Frame r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = p.m[i][0] * c.m[0][j] + p.m[i][1] * c.m[1][j] + p.m[i][2] * c.m[2][j];
    const float* t = &c.t.x;
    r.t = {p.m[0][0] * t[0] + p.m[0][1] * t[1] + p.m[0][2] * t[2] + p.t.x,
           p.m[1][0] * t[0] + p.m[1][1] * t[1] + p.m[1][2] * t[2] + p.t.y,
           p.m[2][0] * t[0] + p.m[2][1] * t[1] + p.m[2][2] * t[2] + p.t.z};
    return r;
}

}  // namespace

Pose2D WorldPose(const Transform* t) {
    Frame f = Local(t);
    for (const Transform* p = t->parent(); p; p = p->parent()) f = Compose(Local(p), f);
    Pose2D out;
    out.position = {f.t.x, f.t.y};
    out.z = f.t.z;
    // Images of the local x and y axes in the xy plane. The y axis fixes the angle (a turn of
    // 180 degrees about y keeps up as up and mirrors x).
    Vector2 cx{f.m[0][0], f.m[1][0]}, cy{f.m[0][1], f.m[1][1]};
    float ly = cy.magnitude();
    if (ly > 1e-12f) {
        out.angle = std::atan2(-cy.x, cy.y);
        out.ky = ly;
        out.kx = cx.x * std::cos(out.angle) + cx.y * std::sin(out.angle);
    } else {
        out.angle = std::atan2(cx.y, cx.x);
        out.ky = 0;
        out.kx = cx.magnitude();
    }
    return out;
}

}  // namespace eng::physics_detail
