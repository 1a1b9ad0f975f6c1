// An axis-aligned box in world space (centre and size), as collider bounds report it.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vector3 center{};
    Vector3 size{};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace eng
