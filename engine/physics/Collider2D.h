// Base of the 2D colliders. A collider takes its layer, tag and pose from its game object: the
// world position, the rotation about z, the lossy x/y scale; an object turned 180 degrees about
// y mirrors the offset in x. Colliders exist only for queries (Physics2D); nothing is simulated.
// A destroyed, inactive or disabled collider is never hit. A disabled collider still reports its
// real bounds (skills read the bounds of a switched-off body); one on an inactive object reports
// empty bounds at the origin.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace eng {

namespace physics_detail {
struct Body;
struct Registry;
}  // namespace physics_detail

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // Fields may be written at any time; the next query sees the change.
    Vector2 offset{};
    bool isTrigger = false;

    // World-space box around the collider's current shape (z: the object's z, no depth).
    Bounds bounds() const;
    int layer() const;
    GameObject* attachedObject() const { return gameObject(); }

    void Serialize(Archive& ar) override;
    void OnCreate() override;

    // The shape in the object's local 2D frame after scaling by (sx, sy) (signs removed; the
    // caller mirrors the offset): filled by each collider type.
    enum class Kind : uint8_t { Box, Circle, Capsule };
    struct LocalShape {
        Kind kind = Kind::Box;
        Vector2 half{};      // box: half extents
        float radius = 0;    // circle and capsule
        Vector2 segment{};   // capsule: half of the core segment (from the centre to one end)
    };
    // The type's own shape fields as written, for the cheap "did anything change" test.
    struct ShapeFields {
        Vector2 size{};
        float radius = 0;
        int direction = 0;
        bool operator==(const ShapeFields&) const = default;
    };

protected:
    Collider2D() = default;
    virtual LocalShape Shape(float sx, float sy) const = 0;
    virtual ShapeFields Fields() const = 0;

private:
    friend struct physics_detail::Registry;
    physics_detail::Body* body_ = nullptr;
    int slot_ = -1;
    uint64_t seq_ = 0;
};

}  // namespace eng
