// Small builders for physics tests: colliders made at run time on fresh objects, the way game
// code makes them (AddComponent, then size, offset and layer).
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/WorldFixture.h"

class PhysicsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The query flags are static and shared by all physics tests. They are set before and
        // after each one, so a test that switches a flag off, or stops early at a failed
        // assertion, does not change the next.
        eng::Physics2D::queriesHitTriggers = true;
        eng::Physics2D::queriesStartInColliders = true;
    }
    void TearDown() override {
        eng::Physics2D::queriesHitTriggers = true;
        eng::Physics2D::queriesStartInColliders = true;
        WorldTest::TearDown();
    }

    // The layer belongs to the object, not to the collider, and the turn is about z in degrees.
    static eng::GameObject* Object(const std::string& name, eng::Vector2 pos, int layer, float zDegrees = 0) {
        eng::GameObject* g = eng::GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        g->transform()->SetEulerAngles({0, 0, zDegrees});
        g->SetLayer(layer);
        return g;
    }
    static eng::BoxCollider2D* Box(const std::string& name, eng::Vector2 pos, eng::Vector2 size, int layer = 0,
                                   float zDegrees = 0) {
        auto* c = Object(name, pos, layer, zDegrees)->AddComponent<eng::BoxCollider2D>();
        // The size is written after the component exists, so queries have to pick up later writes
        // to the field.
        c->size = size;
        return c;
    }
    static eng::CircleCollider2D* Circle(const std::string& name, eng::Vector2 pos, float radius, int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<eng::CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    // The size is the full width and height, caps included: a vertical {0.6, 2} has caps of radius
    // 0.3 centred 0.7 above and below the middle.
    static eng::CapsuleCollider2D* Capsule(const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                                           int layer = 0,
                                           eng::CapsuleDirection2D dir = eng::CapsuleDirection2D::Vertical) {
        auto* c = Object(name, pos, layer)->AddComponent<eng::CapsuleCollider2D>();
        c->size = size;
        c->direction = dir;
        return c;
    }
    // A hit that met nothing converts to false and its collider is not touched; the "-" makes a
    // failed name comparison readable.
    static std::string Name(const eng::RaycastHit2D& h) { return h ? h.collider->gameObject()->name() : "-"; }
};
