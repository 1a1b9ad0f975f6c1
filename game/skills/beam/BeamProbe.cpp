// Beam direction and the long probe box.
#include "skills/beam/BeamProbe.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "skills/SkillCommon.h"

namespace beam {

// Works out which way a beam points and tests whether a hurt box lies along it. CanReachFighter
// builds its probe box on Direction and changes nothing in the scene.
eng::Vector3 Direction(const eng::Transform* startPoint, float moveDirection) {
    return startPoint ? startPoint->right() * moveDirection : eng::Vector3{moveDirection, 0, 0};
}

bool CanReachFighter(const eng::Transform* startPoint, float moveDirection, float height, uint32_t mask,
                     const eng::Transform* self) {
    if (!startPoint) return false;
    // With a moveDirection of 1 or -1, the 2000-wide box centred 1000 units ahead begins at the
    // start point and covers nothing behind it.
    eng::Vector3 c = startPoint->position() + Direction(startPoint, moveDirection) * 1000.f;
    auto hits = eng::Physics2D::BoxCastAll({c.x, c.y}, {2000, height}, skills::ZAngle(startPoint), {0, 0}, 0, mask);
    for (const auto& h : hits) {
        skills::Contact k = skills::Classify(h, self);
        if (k.kind == skills::ContactKind::HurtBox) return true;
    }
    return false;
}

}  // namespace beam
