// Collider registration and the per-query sync: a body moves in the tree only when its object
// moved, and its shape is rebuilt only when size, offset or scale changed.
#include "engine/physics/BodyStore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng::physics_detail {

Registry& Registry::Get() {
    // Never destroyed: colliders of static-lifetime objects may unregister during exit.
    static Registry* r = new Registry;
    return *r;
}

void Registry::Add(Collider2D* c) {
    if (c->slot_ >= 0) return;
    c->slot_ = static_cast<int>(colliders_.size());
    c->seq_ = nextSeq_++;
    colliders_.push_back(c);
}

void Registry::Remove(Collider2D* c) {
    if (c->slot_ < 0) return;
    if (Body* b = c->body_) {
        if (b->proxy != b2_nullNode) tree.DestroyProxy(b->proxy);
        delete b;
        c->body_ = nullptr;
    }
    int slot = c->slot_;
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = slot;
    colliders_.pop_back();
    c->slot_ = -1;
}

bool Registry::Check(const Collider2D* c, bool& same) {
    const Body* b = c->body_;
    same = b && b->offset == c->offset && b->fields == c->Fields();
    size_t i = 0;
    for (const Transform* t = c->transform(); t; t = t->parent(), ++i) {
        if (!t->gameObject()->activeSelf()) return false;
        if (!same) continue;
        if (i >= b->chain.size()) {
            same = false;
            continue;
        }
        const ChainLink& l = b->chain[i];
        same = l.node == t && l.position == t->localPosition() && l.rotation == t->localRotation() &&
               l.scale == t->localScale();
    }
    if (same) same = i == b->chain.size();
    return true;
}

void Registry::SyncAll() {
    // Destroyed colliders may be placed too (their memory lives until the frame's end); the
    // queries drop them, and skipping the liveness test here saves a memory read per collider.
    for (Collider2D* c : colliders_) {
        if (!c->enabled()) continue;
        bool same = false;
        if (!Check(c, same) || same) continue;
        Sync(c);
    }
}

namespace {

void BuildShape(Body& b, const ShapeKey& k) {
    b2Vec2 centre(k.centre.x, k.centre.y);
    switch (static_cast<Collider2D::Kind>(k.kind)) {
        case Collider2D::Kind::Box:
            b.box.SetAsBox(std::max(k.half.x, 1e-6f), std::max(k.half.y, 1e-6f), centre, 0);
            b.box.m_radius = 0;  // SetAsBox adds a skin; our casts must be exact
            b.shape = &b.box;
            break;
        case Collider2D::Kind::Circle:
            b.circle.m_p = centre;
            b.circle.m_radius = k.radius;
            b.shape = &b.circle;
            break;
        case Collider2D::Kind::Capsule:
            b.capsule.SetTwoSided(centre - b2Vec2(k.segment.x, k.segment.y), centre + b2Vec2(k.segment.x, k.segment.y));
            b.capsule.m_radius = k.radius;
            b.shape = &b.capsule;
            break;
    }
    b.core.Set(b.shape, 0);
    b.radius = b.core.m_radius;
    b.core.m_radius = 0;
}

}  // namespace

void Registry::Sync(Collider2D* c) {
    Pose2D p = WorldPose(c->transform());
    Collider2D::LocalShape s = c->Shape(p.kx, p.ky);
    ShapeKey key;
    key.kind = static_cast<int>(s.kind);
    key.centre = {c->offset.x * p.kx, c->offset.y * p.ky};
    key.half = s.half;
    key.radius = s.radius;
    key.segment = s.segment;

    Body* b = c->body_;
    if (!b) {
        b = c->body_ = new Body;
        b->collider = c;
    }
    b->offset = c->offset;
    b->fields = c->Fields();
    b->chain.clear();
    for (const Transform* t = c->transform(); t; t = t->parent())
        b->chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    bool shapeChanged = !(b->key == key);
    bool moved = b->proxy == b2_nullNode || b->position != p.position || b->angle != p.angle;
    if (!shapeChanged && !moved) return;
    if (shapeChanged) {
        b->key = key;
        BuildShape(*b, key);
    }
    b->position = p.position;
    b->angle = p.angle;
    b->xf.Set(b2Vec2(p.position.x, p.position.y), p.angle);
    b2AABB aabb;
    b->shape->ComputeAABB(&aabb, b->xf, 0);
    if (b->proxy == b2_nullNode)
        b->proxy = tree.CreateProxy(aabb, b);
    else
        tree.MoveProxy(b->proxy, aabb, b2Vec2_zero);  // no prediction: fighters teleport
}

}  // namespace eng::physics_detail
