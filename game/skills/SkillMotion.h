// Where flying skill objects aim and how they move: the fighters' body points, the quadratic
// curve of the curving bullets and charges, turning along a step, the visible screen, and the
// object's own skeleton (its track 0 entry and end time).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace eng {
class SkeletonAnimation;
class Transform;
}  // namespace eng
class BaseCharacter;
struct HitData;

namespace skills {

// The fighter's body ("BODY") position; its root position without a body.
eng::Vector3 BodyPosition(const BaseCharacter* f);
// The centre of the fighter's body collider bounds; the body position without a collider.
eng::Vector3 BodyCentre(const BaseCharacter* f);
// The z angle of the fighter's body (what bullet box tests turn by); 0 without a fighter.
float BodyAngle(const BaseCharacter* f);
// +1 when the caster's body is left of the opponent's body (x smaller), -1 otherwise.
float AwaySign(const BaseCharacter* caster, const BaseCharacter* opponent);

// (1 - t)² p0 + 2(1 - t)t p1 + t² p2; t is not clamped (past 1 the curve goes on).
eng::Vector2 Bezier2(eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, float t);
// Points the right axis along `to - from` (z dropped); a zero step keeps the rotation.
void TurnAlongStep(eng::Transform* t, eng::Vector3 from, eng::Vector3 to);
// Moves `t` to the curve's point at `param` (z 0) and turns it along the step.
void CurveStep(eng::Transform* t, eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, float param);
// The unit direction (z 0) from `from` to the opponent's position + `offset`; zero without one.
eng::Vector3 AimAtOpponent(const BaseCharacter* owner, eng::Vector3 from, eng::Vector3 offset);

// The bounds lie entirely right of the camera's x + right edge or left of its x + left edge.
bool BoundsOffScreen(const eng::Bounds& b);

// The fighter's body skeleton (what its animator plays); null without one.
eng::SkeletonAnimation* CasterSkeleton(const BaseCharacter* f);
// The end time of the entry on track 0 (its animation's length), 0 without one.
float TrackEnd(eng::SkeletonAnimation* sk);

// The object's own skeleton: sets `name` on track 0 and returns the entry's end time (0 when
// there is no skeleton or no such animation; an empty name sets nothing).
float SetOwnAnimation(eng::SkeletonAnimation* sk, const std::string& name, bool loop);
// Seconds until the entry on track 0 reaches its end time (0 without one).
float TimeToTrackEnd(eng::SkeletonAnimation* sk);

// The hit definition's effect through the owner's spawner, made a child of the fighter with its
// template placement (it follows the fighter); nothing without an effect or a fighter.
void SpawnHitFxOn(BaseCharacter* owner, const HitData* hit, BaseCharacter* fighter);

}  // namespace skills
