// Animated curving bullets and the animated decoy.
#include "skills/bullet/BulletMoveBezierSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/bullet/BulletCommon.h"

// Runs bullets that wait for an animated opening and then fly, either on a curve from the start or
// by homing first and curving later. StartSkill starts the opening, whose callback raises isMove,
// and sets the first two curve points meanwhile. Update feeds CurveStep directly in curve mode, or
// through the due_ queue in the other mode, and then runs HitCheck, which spawns explosions
// through Explode. V2Pos0 follows the bullet while it homes, so the curve begins where homing
// ends.
void BulletMoveBezierSkill::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
    skeletonAnimation = GetComponent<eng::SkeletonAnimation>();
}

void BulletMoveBezierSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    isMove = false;
    isMoveTower = true;
    if (isMoveBezier) isOneHit = true;
    // The code below does not wait for this coroutine; Update stays idle until the callback raises
    // isMove.
    StartCoroutine(skills::AnimationOpening(skeletonAnimation, StartAnimation, LoopAnimation, timeToAction,
                                            [this] { isMove = true; }));
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    eng::Vector3 mid = (skills::BodyPosition(o) + skills::BodyPosition(op)) * 0.5f;
    eng::Vector3 p = transform()->position();
    float bend = eng::Random::Range(minY, maxY);
    if (isMoveBezier) {
        V2Pos0 = {p.x, p.y};
        // The curve bends away from y 0: a start at 30 with a middle of 10 and a bend of 15 gives
        // 25, a start at -30 gives -5. The other mode switches sides at 40, so there a start at 30
        // also gives -5.
        V2Pos1 = {mid.x, mid.y + (p.y > 0 ? bend : -bend)};
    } else {
        V2Pos0 = {p.x, p.y};
        V2Pos1 = {mid.x, mid.y + (p.y >= 40 ? bend : -bend)};
    }
}

void BulletMoveBezierSkill::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    float dt = eng::Time::deltaTime();
    if (isMoveBezier) {
        CurveStep(dt * moveSpeed);
    } else {
        float now = eng::Time::time();
        // Queued in each moving frame, after homing too, because these entries are what drives the
        // curve. With a delay of 0.5, the frame at 2.00 is replayed at 2.50 with its own time
        // step.
        due_.push_back({now + timeToMoveBezier, dt});
        if (isMoveTower) {
            eng::Transform* t = transform();
            eng::Vector3 to = skills::BodyPosition(o->Opponent());
            // Homing works in x and y only; the bullet keeps its own depth.
            t->SetPosition(
                eng::Vector3::MoveTowards(t->position(), {to.x, to.y, t->position().z}, dt * moveSpeed));
            eng::Vector3 p = t->position();
            V2Pos0 = {p.x, p.y};
        }
        // A long frame can make several steps due at once, and all of them run in order. With a
        // delay of 0 the step queued just above runs in this same frame.
        while (!due_.empty() && due_.front().at <= now) {
            float stepDt = due_.front().dt;
            due_.pop_front();
            isMoveTower = false;  // for good
            CurveStep(stepDt * moveBezierSpeed);
        }
    }
    HitCheck();
}

// Moves the curve's end to the opponent before each step; without one the last end point stays.
void BulletMoveBezierSkill::CurveStep(float dParam) {
    BaseCharacter* o = owner.get();
    if (BaseCharacter* op = o ? o->Opponent() : nullptr) {
        eng::Vector3 b = skills::BodyPosition(op);
        V2Pos2 = {b.x, b.y};
    }
    tParam += dParam;
    skills::CurveStep(transform(), V2Pos0, V2Pos1, V2Pos2, tParam);
}

void BulletMoveBezierSkill::HitCheck() {
    eng::Collider2D* col = collider2D.get();
    // A despawned bullet must not explode again.
    if (!col || IsDestroyed()) return;
    skills::ForEachHurtBox(*col, skills::ZAngle(col->transform()), targetMask, transform(),
                           [this](const skills::Contact&) {
                               if (isMoveBezier) {
                                   // Curve mode: the first hurt box only; the bullet goes a second later.
                                   if (!isOneHit) return false;
                                   isOneHit = false;
                                   Explode();
                                   // isMove stays set, so the bullet flies on for that second,
                                   // while the lowered isOneHit prevents a second explosion.
                                   eng::Destroy(gameObject(), 1);
                                   return false;
                               }
                               Explode();
                               skills::Despawn(*this);
                               // Going on with the scan gives each further hurt box in this pass
                               // its own explosion, although the bullet is already despawned.
                               return true;
                           });
}

void BulletMoveBezierSkill::Explode() {
    if (BaseCharacter* o = owner.get())
        skills::FinishingSpawn(*o, ExplosionHit.prefab, ExplosionHit.offset, transform());
}

void BulletMoveBezierSkill::Serialize(eng::Archive& ar) {
    ar("StartAnimation", StartAnimation);
    ar("LoopAnimation", LoopAnimation);
    ar("ExplosionHit", ExplosionHit);
    ar("moveSpeed", moveSpeed);
    ar("moveBezierSpeed", moveBezierSpeed);
    ar("timeToAction", timeToAction);
    ar("timeToMoveBezier", timeToMoveBezier);
    ar("minY", minY);
    ar("maxY", maxY);
    ar("isMoveBezier", isMoveBezier);
}

// Raising isMove after the opening starts no flight, since this class has no Update of its own.
void BulletMoveAroundEnemySkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    isMove = false;
    StartCoroutine(skills::AnimationOpening(GetComponent<eng::SkeletonAnimation>(), StartAnimation,
                                            LoopAnimation, timeToAction, [this] { isMove = true; }));
}

void BulletMoveAroundEnemySkill::Serialize(eng::Archive& ar) {
    ar("StartAnimation", StartAnimation);
    ar("LoopAnimation", LoopAnimation);
    ar("moveSpeed", moveSpeed);
    ar("timeToAction", timeToAction);
    ar("pathResolution", pathResolution);
    ar("moveDuration", moveDuration);
}

KORVANE_COMPONENT(BulletMoveBezierSkill);
KORVANE_COMPONENT(BulletMoveAroundEnemySkill);
