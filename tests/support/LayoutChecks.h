// Rect checks for screen layout tests: overlap and containment with half a pixel of slack, and
// whether a template bound every entry of an array field.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace layout {

inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}
inline bool Inside(const eng::Rect& r, const eng::Rect& outer) {
    const float e = 0.5f;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.xMax() <= outer.xMax() + e &&
           r.yMax() <= outer.yMax() + e;
}
template <class T>
bool Bound(const std::vector<eng::Ref<T>>& v, size_t n) {
    if (v.size() != n) return false;
    for (auto& r : v)
        if (!r) return false;
    return true;
}

}  // namespace layout
