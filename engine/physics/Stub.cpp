// Temporary: query bodies land next.
#include "engine/assets/Archive.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace physics_detail { struct Registry {}; }
// Gives the physics interface bodies that do no physics: casts return empty hits or lists,
// overlaps return nullptr or empty lists, and syncing does nothing, so callers see a world where
// nothing is met. Only layer and Serialize use the collider's data. Physics2D.cpp defines the same
// Physics2D methods, so one program can link just one of the two.
Collider2D::~Collider2D() = default;
Bounds Collider2D::bounds() const { return {}; }
// Without a game object the collider counts as being on layer 0.
int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }
// The derived colliders call this before handing over their own fields.
void Collider2D::Serialize(Archive& ar) { ar("offset", offset); ar("isTrigger", isTrigger); }
void Collider2D::OnCreate() {}
RaycastHit2D Physics2D::Raycast(Vector2, Vector2, float, uint32_t) { return {}; }
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2, Vector2, float, uint32_t) { return {}; }
RaycastHit2D Physics2D::BoxCast(Vector2, Vector2, float, Vector2, float, uint32_t) { return {}; }
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2, Vector2, float, Vector2, float, uint32_t) { return {}; }
RaycastHit2D Physics2D::CircleCast(Vector2, float, Vector2, float, uint32_t) { return {}; }
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2, float, Vector2, float, uint32_t) { return {}; }
Collider2D* Physics2D::OverlapBox(Vector2, Vector2, float, uint32_t) { return nullptr; }
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2, Vector2, float, uint32_t) { return {}; }
Collider2D* Physics2D::OverlapCircle(Vector2, float, uint32_t) { return nullptr; }
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2, float, uint32_t) { return {}; }
Collider2D* Physics2D::OverlapPoint(Vector2, uint32_t) { return nullptr; }
void Physics2D::SyncTransforms() {}
}  // namespace eng
