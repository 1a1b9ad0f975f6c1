// Tween targets for engine objects: keyed by the object, alive while it is not destroyed.
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/TweenTarget.h"

namespace eng {

inline TweenTarget TargetOf(const Object* o) {
    if (!o) return TweenTarget(nullptr, [] { return false; });
    std::weak_ptr<LifeState> life = o->life();
    return TweenTarget(o, [life] {
        auto l = life.lock();
        return l && l->alive;
    });
}

}  // namespace eng
