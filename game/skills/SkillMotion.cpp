// Aim points, curves, turning, the screen test and own-skeleton helpers of the flying skills.
#include "skills/SkillMotion.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "skills/SkillCommon.h"
#include "skills/SkillSpawn.h"

namespace skills {

// Supplies aim points, curve movement and skeleton timing to flying objects. The position helpers
// fall back in steps, from collider centre to body transform to root, and give a zero vector for a
// null fighter. CurveStep joins Bezier2 to TurnAlongStep, which leaves the rotation to
// PointRightAxis. Nothing is stored between calls, so the caller keeps the curve points, the
// parameter and the skeleton.
eng::Vector3 BodyPosition(const BaseCharacter* f) {
    if (!f) return {};
    if (eng::Transform* b = f->bodyTrans()) return b->position();
    return f->transform()->position();
}

eng::Vector3 BodyCentre(const BaseCharacter* f) {
    if (!f) return {};
    if (eng::Collider2D* c = f->bodyCollider()) return c->bounds().center;
    return BodyPosition(f);
}

float BodyAngle(const BaseCharacter* f) {
    return f ? ZAngle(f->bodyTrans()) : 0.f;
}

float AwaySign(const BaseCharacter* caster, const BaseCharacter* opponent) {
    // Equal x values give -1, because only a strictly smaller caster x counts as left.
    return BodyPosition(caster).x < BodyPosition(opponent).x ? 1.f : -1.f;
}

eng::Vector2 Bezier2(eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, float t) {
    float u = 1 - t;
    // The three weights add up to 1 for any t: 0.25, 0.5, 0.25 at t = 0.5, and 0.25, -1.5, 2.25 at
    // t = 1.5.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void TurnAlongStep(eng::Transform* t, eng::Vector3 from, eng::Vector3 to) {
    eng::Vector2 d{to.x - from.x, to.y - from.y};
    PointRightAxis(t, d.normalized());
}

void CurveStep(eng::Transform* t, eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, float param) {
    // Read before SetPosition; afterwards the step would be zero and the object would not turn.
    eng::Vector3 old = t->position();
    eng::Vector2 c = Bezier2(p0, p1, p2, param);
    eng::Vector3 now{c.x, c.y, 0};
    t->SetPosition(now);
    TurnAlongStep(t, old, now);
}

eng::Vector3 AimAtOpponent(const BaseCharacter* owner, eng::Vector3 from, eng::Vector3 offset) {
    const BaseCharacter* op = owner ? owner->Opponent() : nullptr;
    if (!op) return {};
    // The offset is added in world axes, so it is not mirrored by the owner's facing. z is dropped
    // before normalising, so a depth difference cannot shorten the x/y direction.
    eng::Vector3 d = op->transform()->position() + offset - from;
    d.z = 0;
    return d.normalized();
}

bool BoundsOffScreen(const eng::Bounds& b) {
    BattleLink& link = BattleLink::I();
    float x = link.CameraX();
    // Only x is tested, and touching an edge still counts as visible: with the camera at 10 and a
    // right edge of 8, a left bound of 18 is on screen and 18.1 is off.
    return b.min().x > x + link.CameraRight() || b.max().x < x + link.CameraLeft();
}

eng::SkeletonAnimation* CasterSkeleton(const BaseCharacter* f) {
    auto* spine = f ? dynamic_cast<TSSpineAnimator*>(f->Animator()) : nullptr;
    return spine ? spine->SkeletionAni() : nullptr;
}

float TrackEnd(eng::SkeletonAnimation* sk) {
    eng::anim::AnimationState* st = sk ? sk->state() : nullptr;
    eng::anim::TrackEntry* e = st ? st->GetCurrent(0) : nullptr;
    return e ? e->animationEnd : 0.f;
}

float SetOwnAnimation(eng::SkeletonAnimation* sk, const std::string& name, bool loop) {
    eng::anim::AnimationState* st = sk && !name.empty() ? sk->state() : nullptr;
    eng::anim::TrackEntry* e = st ? st->SetAnimation(0, name, loop) : nullptr;
    return e ? e->animationEnd : 0.f;
}

float TimeToTrackEnd(eng::SkeletonAnimation* sk) {
    eng::anim::AnimationState* st = sk ? sk->state() : nullptr;
    eng::anim::TrackEntry* e = st ? st->GetCurrent(0) : nullptr;
    if (!e) return 0;
    float left = e->animationEnd - e->trackTime;
    // Callers can wait on this value directly: an end of 1.2 at track time 1.5 gives 0, not -0.3.
    return left > 0 ? left : 0.f;
}

void SpawnHitFxOn(BaseCharacter* owner, const HitData* hit, BaseCharacter* fighter) {
    if (!owner || !hit || hit->hitFx.empty() || !fighter) return;
    if (eng::Transform* fx = fighter_fx::SpawnPrefab(*owner, hit->hitFx))
        fx->SetParent(fighter->transform(), false);
}

}  // namespace skills
