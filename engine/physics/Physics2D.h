// Physics queries over the colliders of the loaded scenes: rays, box and circle casts (closest
// and all hits), overlaps. Before each query the colliders of moved objects are brought up to
// date, so a query always sees the current poses.
//
// Semantics (the game's skills and hit tests rely on each of these):
// - layerMask holds bits of layer numbers (1 << layer); the default takes every layer;
// - each collider is reported once, at its first contact; "All" results are sorted by distance;
// - fraction = distance / maxDistance;
// - a collider already overlapped at the origin (a ray starting inside one too) is a hit at
//   distance 0 with point = origin and normal = -direction (switch: queriesStartInColliders);
// - a cast with zero direction or zero distance is an overlap test returning such hits;
// - triggers are hit unless queriesHitTriggers is off; destroyed, inactive and disabled
//   colliders never are.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace eng {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Transform> transform;
    Vector2 point{};     // contact on the collider's surface (the origin for a start-inside hit)
    Vector2 normal{};    // surface normal at the contact, facing the caster
    float distance = 0;  // travel of the cast shape to the contact
    float fraction = 0;  // distance / maxDistance
    Vector2 centroid{};  // where the cast shape's centre is at the contact
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    static inline bool queriesHitTriggers = true;
    static inline bool queriesStartInColliders = true;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                uint32_t layerMask = kAllLayers);

    // angle: the box's rotation in degrees, counter-clockwise.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kInfinity, uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = kInfinity, uint32_t layerMask = kAllLayers);

    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                   uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = kInfinity, uint32_t layerMask = kAllLayers);

    // Overlaps: the single forms return the first collider in creation order, or nullptr.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);

    // Brings every collider up to date with its object now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace eng
