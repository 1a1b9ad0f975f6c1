// Look-ups over skeleton content and the key easing curves.
#include "engine/anim/SkeletonData.h"

#include <cmath>

namespace eng::anim {

namespace {
// One coordinate of a cubic bezier from (0,0) to (1,1) with control points p1, p2.
float BezierAt(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
}  // namespace

float Curve::Apply(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case Linear: return t;
        case Stepped: return 0;
        case Bezier: break;
    }
    // x(s) is monotonic for control x in [0,1] (clamped at load): bisect for x(s) = t.
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 30; ++i) {
        s = (lo + hi) * 0.5f;
        if (BezierAt(cx1, cx2, s) < t) lo = s; else hi = s;
    }
    return BezierAt(cy1, cy2, s);
}

const AttachmentData* SkinData::Find(int slot, const std::string& name) const {
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(name);
    return a == s->second.end() ? nullptr : &a->second;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (const auto& b : bones) if (b.name == name) return b.index;
    return -1;
}
int SkeletonData::FindSlot(const std::string& name) const {
    for (const auto& s : slots) if (s.name == name) return s.index;
    return -1;
}
const SkinData* SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& s : skins) if (s.name == name) return &s;
    return nullptr;
}
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations) if (a.name == name) return &a;
    return nullptr;
}
const EventData* SkeletonData::FindEvent(const std::string& name) const {
    for (const auto& e : events) if (e.name == name) return &e;
    return nullptr;
}

}  // namespace eng::anim
