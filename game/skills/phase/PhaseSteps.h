// The steps the carried-strike skills share: waiting out the caster's current animation, the
// box test of the object's own hit box, the broken hit
// (its effect follows the opponent), placing the caster beside the opponent, objects made
// directly from a template (clones, the catch, marks), and the skill end (the caster hittable
// again unless KO'd, the plain end message, the object gone).
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Math.h"
#include "skills/SkillCommon.h"

namespace eng {
class BoxCollider2D;
class SkeletonAnimation;
class Transform;
}  // namespace eng
class BaseCharacter;
class BaseSkill;
struct HitData;

namespace skills {

// Seconds from now to the end of the entry on track 0 as a phase counts it: the entry's end
// time (from its beginning, so an entry that began earlier is waited past its end), minus
// `minus`, plus `plus`.
float PhaseWait(eng::SkeletonAnimation* sk, float minus = 0, float plus = 0);

// The point beside the opponent side's fighter at `offset`: x mirrored towards the side the caster
// comes from (d = the x of the caster's GetOpDirection()), y and z as authored; at d = 0 the
// opponent's own position. The opponent's position without one.
eng::Vector3 BesideOpponent(BaseCharacter& caster, eng::Vector3 offset);
// Teleports the caster there (keeping its own y unless `targetY`) and places `obj` (when given)
// at the same point; returns the point.
eng::Vector3 TeleportBeside(BaseCharacter& caster, eng::Vector3 offset, bool targetY, eng::Transform* obj);

// OnGetHit(hit, point) on `fighter`, then the hit's effect made a child of the opponent side's
// fighter (it follows that fighter).
void BrokenHit(BaseCharacter& caster, BaseCharacter* fighter, HitData* hit, eng::Vector3 point);

// The box test: every result of a box of the collider's bounds turned by the caster's body angle,
// in the engine's order, the object's own results left out.
std::vector<Contact> BoxHitTest(const eng::Collider2D* box, const BaseCharacter* caster, uint32_t mask,
                                const eng::Transform* self);
void ResizeBox(eng::BoxCollider2D* box, eng::Vector2 offset, eng::Vector2 size);
// The teleport strike: while `once` holds, the first hurt box in the box test gives the opponent
// in play (whichever hurt box it was) the broken hit and brings the finishing object from `self`;
// `once` is then cleared.
void StrikeOnce(BaseSkill& self, BaseCharacter& caster, const eng::Collider2D* box, HitData* hitBroken,
                const Projectile& finish, bool& once);

// A template instanced directly (not through the effect spawner: its scale is untouched), at its
// template placement under `parent` (or in the world); null (logged once per path) when the
// template is missing.
eng::Transform* MakeDirect(const std::string& prefab, eng::Transform* parent = nullptr);

// The caster hittable again (never when KO'd), the plain end message while it runs the
// ultimate, the object destroyed.
void SkillEnd(BaseSkill& skill);

}  // namespace skills
