// Internal to engine/physics (included by its .cpp files only, never by a public header): the
// Box2D side of the colliders. Each live collider has a body record holding its shape in its
// object's 2D frame and a proxy in Box2D's dynamic AABB tree (the broad phase). We keep our own
// b2DynamicTree instead of a b2World: a never-stepped world buffers every proxy move forever,
// and each later proxy removal scans that buffer (measured: 2.3 ms per removal after 2 million
// moves).
#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPose.h"

namespace eng::physics_detail {

struct ShapeKey {
    int kind = -1;
    Vector2 centre{};
    Vector2 half{};
    float radius = 0;
    Vector2 segment{};
    bool operator==(const ShapeKey&) const = default;
};

// The local pose of one transform of a collider's parent chain when its body was last placed.
struct ChainLink {
    const Transform* node;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

struct Body {
    Collider2D* collider = nullptr;
    std::vector<ChainLink> chain;  // from the collider's transform up to its root
    Vector2 offset{};
    Collider2D::ShapeFields fields;
    int proxy = b2_nullNode;
    ShapeKey key;
    b2PolygonShape box;
    b2CircleShape circle;
    b2EdgeShape capsule;
    const b2Shape* shape = nullptr;
    b2DistanceProxy core;  // the shape without its radius (radius kept in `radius`)
    float radius = 0;
    b2Transform xf;
    Vector2 position{};
    float angle = 0;
};

struct Registry {
    static Registry& Get();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // Brings every usable collider's body up to its object's current pose and shape.
    void SyncAll();

    static bool Usable(const Collider2D* c) { return c->isActiveAndEnabled(); }
    static Collider2D::ShapeFields FieldsOf(const Collider2D* c) { return c->Fields(); }
    static Body* BodyOf(const Collider2D* c) { return c->body_; }
    static uint64_t SequenceOf(const Collider2D* c) { return c->seq_; }
    static Collider2D::LocalShape ShapeOf(const Collider2D* c, float sx, float sy) { return c->Shape(sx, sy); }

    b2DynamicTree tree;

private:
    void Sync(Collider2D* c);
    // Walks the parent chain once: false when an object on it is inactive; `same` tells whether
    // the chain and the collider's fields are as they were when the body was last placed.
    static bool Check(const Collider2D* c, bool& same);
    std::vector<Collider2D*> colliders_;
    uint64_t nextSeq_ = 1;
};

}  // namespace eng::physics_detail
