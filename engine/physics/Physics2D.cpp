// The queries. Broad phase: the tree over the swept box of the cast shape. Narrow phase: our own
// conservative advancement on b2Distance between the shapes' cores (radii applied by hand),
// because b2ShapeCast misses initial overlaps and stops a polygon skin short, b2Distance with
// radii reports core midpoints on contact, and the edge shape's ray cast ignores its radius.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BodyStore.h"

namespace eng {
namespace {

using physics_detail::Body;
using physics_detail::Registry;

// Answers rays, casts and overlaps through one routine, Run: it syncs the registry, collects
// candidates from the tree, advances the shape towards each body with Narrow and sorts what was
// met. The public queries build a CastShape around the origin and pick a wrapper: Closest converts
// the front hit, All converts the whole list, and Overlapping runs a cast of zero length.
// Filtering by mask, trigger switch and usability happens while candidates are gathered, before
// any distance work. This limit keeps the swept box finite when a caller passes infinity.
constexpr float kMaxTravel = 1e6f;
constexpr int kMaxIterations = 64;

struct CastShape {
    b2Vec2 verts[4];
    b2DistanceProxy proxy;
    float radius = 0;
    b2Vec2 lo{0, 0}, hi{0, 0};  // box around the shape at the origin

    explicit CastShape(int count) {
        proxy.m_vertices = verts;
        proxy.m_count = count;
        // The rounding stays in CastShape::radius and Narrow subtracts it by hand, so the proxy
        // describes the bare core.
        proxy.m_radius = 0;
    }
    // proxy points at this object's own verts; a copy would go on pointing at the source's array.
    CastShape(const CastShape&) = delete;
};

struct PointShape : CastShape {
    PointShape() : CastShape(1) { verts[0].SetZero(); }
};

struct CircleShape : CastShape {
    explicit CircleShape(float r) : CastShape(1) {
        verts[0].SetZero();
        radius = std::fabs(r);
        lo = {-radius, -radius};
        hi = {radius, radius};
    }
};

struct BoxShape : CastShape {
    BoxShape(Vector2 size, float degrees) : CastShape(4) {
        float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
        float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        // Inverted bounds, so the first corner replaces both. A 2 by 2 box at 45 degrees ends with
        // about -1.41 and 1.41 on each axis.
        lo = {kMaxTravel, kMaxTravel};
        hi = {-kMaxTravel, -kMaxTravel};
        for (int i = 0; i < 4; ++i) {
            Vector2 v = physics_detail::Rotate(corners[i], c, s);
            verts[i].Set(v.x, v.y);
            lo = b2Min(lo, verts[i]);
            hi = b2Max(hi, verts[i]);
        }
    }
};

struct Found {
    Collider2D* collider;
    uint64_t seq;
    float distance;
    b2Vec2 point;
    b2Vec2 normal;
    bool inside;
};

bool Accept(const Collider2D* c, uint32_t mask) {
    if (!Registry::Usable(c)) return false;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
    return (LayerMask::Bit(c->layer()) & mask) != 0;
}

struct Candidates {
    const b2DynamicTree* tree;
    uint32_t mask;
    std::vector<Body*> out;
    bool QueryCallback(int32 id) {
        auto* b = static_cast<Body*>(tree->GetUserData(id));
        if (Accept(b->collider, mask)) out.push_back(b);
        // True tells the tree to carry on; false would end the query at this candidate.
        return true;
    }
};

// Normal and surface point at the contact, from the closest features found a hair before it.
// A face's own normal is used where there is one: the witness points are too close together
// there for their difference to give a clean direction.
void Contact(const CastShape& a, const Body& b, const b2SimplexCache& cache, const b2DistanceOutput& out,
             b2Vec2 dir, float remaining, Found& f) {
    b2Vec2 pA = out.pointA + remaining * dir;  // the cast shape's witness at the contact
    b2Vec2 pB = out.pointB;
    auto faceNormal = [&](b2Vec2 e) {
        b2Vec2 n(e.y, -e.x);
        n.Normalize();
        // Either perpendicular of the edge may come out, so the sign is chosen to point from the
        // cast shape to the body.
        return b2Dot(n, out.pointB - out.pointA) < 0 ? -n : n;
    };
    // Two cached vertices that differ on one side mean the closest feature there is an edge; the
    // same index twice means a corner.
    const bool edgeB = cache.count == 2 && cache.indexB[0] != cache.indexB[1];
    const bool edgeA = cache.count == 2 && cache.indexA[0] != cache.indexA[1];
    b2Vec2 n;
    if (edgeB) {
        b2Vec2 e = b2Mul(b.xf.q, b.core.GetVertex(cache.indexB[1]) - b.core.GetVertex(cache.indexB[0]));
        n = faceNormal(e);
        // From the core of the cast shape, its radius along n leads to the touching surface.
        f.point = pA + a.radius * n;
    } else {
        if (edgeA) {
            n = faceNormal(a.proxy.GetVertex(cache.indexA[1]) - a.proxy.GetVertex(cache.indexA[0]));
        } else {
            n = pB - pA;
            // With no radii the cores coincide at the contact, as when a ray meets a box corner,
            // and pB - pA has no direction left. The witnesses from before the final step still
            // have one.
            if (n.Length() <= 1e-6f * std::max(1.f, pB.Length())) n = out.pointB - out.pointA;
            n.Normalize();
        }
        f.point = pB - b.radius * n;
    }
    f.inside = false;
    f.normal = -n;
}

// Advances the cast shape along dir until its surface meets the body's, never stepping past
// the contact. Returns false when the body is not met within `travel`.
bool Narrow(const CastShape& a, b2Vec2 origin, b2Vec2 dir, float travel, const Body& b, Found& f) {
    b2DistanceInput in;
    in.proxyA = a.proxy;
    in.proxyB = b.core;
    in.transformB = b.xf;
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes the first b2Distance start afresh. Later rounds reuse it as a warm
    // start, and Contact reads the feature indices of the last one.
    cache.count = 0;
    b2DistanceOutput out;
    const float sumRadii = a.radius + b.radius;
    // Tolerances grow with the coordinates, where floats get coarser: up to 1000 the gap stays
    // 0.001, at 5000 it is 0.005.
    const float scale = std::max(1.f, std::max(std::fabs(origin.x), std::fabs(origin.y)) * 1e-3f);
    const float gap = 1e-3f * scale, touch = 1e-5f * scale;

    float t = 0;
    for (int it = 0; it < kMaxIterations; ++it) {
        in.transformA.Set(origin + t * dir, 0);
        b2Distance(&out, &cache, &in);
        float sep = out.distance - sumRadii;
        // Only the starting position counts as inside. Point and normal are left for Run to fill
        // in.
        if (it == 0 && sep <= touch) {
            f.inside = true;
            f.distance = 0;
            return true;
        }
        // An overlap test ends here after a single distance call.
        if (travel <= 0) return false;
        if (out.distance <= 0) break;  // cores met despite the safe steps: report here
        b2Vec2 n = (1.f / out.distance) * (out.pointB - out.pointA);
        float approach = b2Dot(dir, n);
        if (approach <= 1e-7f) return false;  // parallel or moving away: convex shapes never meet
        if (sep <= gap) {
            // The last bit is covered in a straight line: a separation of 0.0005 closing at 0.5
            // per unit of travel adds 0.001 to t.
            float d = t + std::max(0.f, sep) / approach;
            if (d > travel) return false;
            Contact(a, b, cache, out, dir, d - t, f);
            f.distance = d;
            return true;
        }
        // Dividing by approach gives the travel to the plane that separates the two shapes, which
        // cannot overshoot the body. Stopping half a gap short keeps the cores apart, so n stays
        // defined. Head-on with a separation of 2 and a gap of 0.001, the step is 1.9995 and the
        // next round reports the contact.
        t += (sep - 0.5f * gap) / approach;
        if (t > travel) return false;
    }
    // Reached when the cores met or the iterations ran out. The body still counts as hit at the
    // distance reached, with the reversed direction standing in for a surface normal.
    f.inside = false;
    f.distance = std::min(t, travel);
    f.normal = -dir;
    f.point = origin + f.distance * dir;
    return true;
}

// Every accepted collider that the shape meets on its way, sorted by distance (creation order
// among equals).
std::vector<Found> Run(const CastShape& shape, Vector2 from, Vector2 direction, float distance, uint32_t mask) {
    Registry& reg = Registry::Get();
    reg.SyncAll();

    b2Vec2 origin(from.x, from.y);
    b2Vec2 dir(direction.x, direction.y);
    float len = dir.Length();
    // NaN and negative distances become 0 and so an overlap test. NaN needs its own check because
    // clamp would let it through.
    float travel = std::isnan(distance) ? 0.f : std::clamp(distance, 0.f, kMaxTravel);
    if (len > 1e-12f)
        dir *= 1.f / len;
    else {
        dir.SetZero();
        travel = 0;
    }

    b2Vec2 end = origin + travel * dir;
    b2AABB box;
    // Slack for rounding, so that a body just touching the swept box still becomes a candidate.
    const b2Vec2 margin(1e-3f, 1e-3f);
    box.lowerBound = b2Min(origin, end) + shape.lo - margin;
    box.upperBound = b2Max(origin, end) + shape.hi + margin;
    Candidates cands{&reg.tree, mask, {}};
    reg.tree.Query(&cands, box);

    std::vector<Found> found;
    found.reserve(cands.out.size());
    for (Body* b : cands.out) {
        Found f{b->collider, Registry::SequenceOf(b->collider), 0, origin, -dir, false};
        if (!Narrow(shape, origin, dir, travel, *b, f)) continue;
        if (f.inside) {
            // With the switch off the collider is dropped altogether, even if the ray would later
            // leave through its far side.
            if (!Physics2D::queriesStartInColliders) continue;
            f.point = origin;
            f.normal = -dir;
        }
        found.push_back(f);
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        // std::sort does not keep the order of equals, and start-inside hits all have distance 0;
        // seq makes their order repeatable.
        return x.distance != y.distance ? x.distance < y.distance : x.seq < y.seq;
    });
    return found;
}

RaycastHit2D ToHit(const Found& f, Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D h;
    h.collider = f.collider;
    h.transform = f.collider->transform();
    h.point = {f.point.x, f.point.y};
    h.normal = {f.normal.x, f.normal.y};
    h.distance = f.distance;
    // Measured against the caller's distance, not the clamped travel: a hit at 2.5 of 10 gives
    // 0.25, and an infinite distance gives 0.
    h.fraction = std::isfinite(distance) && distance > 0 ? f.distance / distance : 0.f;
    Vector2 d = direction.normalized();
    h.centroid = origin + d * f.distance;
    return h;
}

std::vector<RaycastHit2D> All(const CastShape& s, Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    for (const Found& f : Run(s, origin, direction, distance, mask)) hits.push_back(ToHit(f, origin, direction, distance));
    return hits;
}

RaycastHit2D Closest(const CastShape& s, Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    std::vector<Found> found = Run(s, origin, direction, distance, mask);
    // The default hit has no collider and so converts to false.
    return found.empty() ? RaycastHit2D{} : ToHit(found.front(), origin, direction, distance);
}

std::vector<Collider2D*> Overlapping(const CastShape& s, Vector2 point, uint32_t mask) {
    bool saved = Physics2D::queriesStartInColliders;
    Physics2D::queriesStartInColliders = true;  // an overlap test is all start-inside hits
    // The zero direction makes Run set travel to 0, so only the shape's position at point is
    // tested.
    std::vector<Found> found = Run(s, point, {}, 0, mask);
    Physics2D::queriesStartInColliders = saved;
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.seq < y.seq; });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

Collider2D* First(const CastShape& s, Vector2 point, uint32_t mask) {
    // The whole list is gathered and sorted before one entry is taken, so the single form costs as
    // much as the full one.
    std::vector<Collider2D*> all = Overlapping(s, point, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    // The temporary shape lives until the return expression is done, so pointers into its verts
    // hold throughout the query.
    return Closest(PointShape(), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    return All(PointShape(), origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                uint32_t layerMask) {
    return Closest(BoxShape(size, angle), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, uint32_t layerMask) {
    return All(BoxShape(size, angle), origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   uint32_t layerMask) {
    return Closest(CircleShape(radius), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   uint32_t layerMask) {
    return All(CircleShape(radius), origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask) {
    return First(BoxShape(size, angle), point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, uint32_t layerMask) {
    return Overlapping(BoxShape(size, angle), point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
    return First(CircleShape(radius), point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, uint32_t layerMask) {
    return Overlapping(CircleShape(radius), point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    return First(PointShape(), point, layerMask);
}

void Physics2D::SyncTransforms() { Registry::Get().SyncAll(); }

}  // namespace eng
