// What both ki beams share: the probe "could this beam reach a fighter now" (a long box ahead
// of the start piece), and the beam direction (the start piece's right axis times the beam's
// mirroring sign).
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace beam {

eng::Vector3 Direction(const eng::Transform* startPoint, float moveDirection);
// A box (2000, height) centred 1000 ahead of the start piece, turned by its z angle: true when
// it holds a hurt box that is not on `self` and not a blast or a beam.
bool CanReachFighter(const eng::Transform* startPoint, float moveDirection, float height, uint32_t mask,
                     const eng::Transform* self);

}  // namespace beam
