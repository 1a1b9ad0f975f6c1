// Falling, curving and straight charges.
#include "skills/explosion/ExplosionBlast.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "foundation/sound/AudioHandle.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

// Carries a charge to its explosion along one of three paths. StartSkill fixes the start point,
// the curve's control point or the fall's timer, according to the mode flags. Update then moves
// the charge, and curving or straight ones look for hurt boxes after each move. Both the timer and
// a contact end in Explode, which spawns the explosion object and removes the charge.
void ExplosionBlast::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
}

void ExplosionBlast::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    eng::Transform* t = transform();
    eng::Vector3 p = t->position();
    if (RandomYPos && isMoveBezier) {
        V2Pos0 = {p.x, p.y};
        eng::Vector3 mid = (skills::BodyPosition(o) + skills::BodyPosition(op)) * 0.5f;
        float bend = eng::Random::Range(minMoveBezierY, maxMoveBezierY);
        // The start height chooses the side of the bend. With a midpoint at y 15 and a bend of 40,
        // a start at y 30 puts the control point at 55, and a start at y 10 puts it at -25.
        V2Pos1 = {mid.x, mid.y + (V2Pos0.y > 20 ? bend : -bend)};
    } else if (RandomYPos) {
        if (o) {
            // The limits are converted through the owner's spawn frame and only their y is kept; x
            // and z stay as spawned.
            float lo = o->CalculatorSpawnPosition({0, MinYPos, 0}).y;
            float hi = o->CalculatorSpawnPosition({0, MaxYPos, 0}).y;
            t->SetPosition({p.x, eng::Random::Range(lo, hi), p.z});
        }
    } else if (RandomXPos) {
        if (op) {
            float lo = op->CalculatorSpawnPosition({MinXPos, 0, 0}).x;
            float hi = op->CalculatorSpawnPosition({MaxXPos, 0, 0}).x;
            t->SetPosition({eng::Random::Range(lo, hi), p.y, p.z});
        }
        // Started even without an opponent, in which case x is left alone. Update makes no contact
        // check in this mode, so the timer is what sets the charge off.
        StartCoroutine(TimedExplosion(timeToDestroy));
    }
}

eng::Routine ExplosionBlast::TimedExplosion(float wait) {
    co_await eng::WaitForSeconds(wait);
    // Without an owner after the wait there is no sound, but Explode still runs and removes the
    // charge.
    if (BaseCharacter* o = owner.get())
        if (AudioHandle* a = o->audioHandle.get()) a->PlaySound(SoundIndex::HIT_SKILL);
    Explode();
}

void ExplosionBlast::Update() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    eng::Transform* t = transform();
    float dt = eng::Time::deltaTime();
    if (RandomXPos) {
        t->Translate(t->up() * (-moveSpeed * dt));
        return;  // a falling charge never checks for contact
    }
    if (isMoveBezier) {
        // If the opponent is gone, the curve keeps its last known end point.
        if (BaseCharacter* op = o->Opponent()) {
            eng::Vector3 b = skills::BodyPosition(op);
            V2Pos2 = {b.x, b.y};
        }
        // The speed is in curve parameter per second, not distance: at 0.5, going from 0 to 1
        // takes 2 seconds however long the curve is.
        tParam += dt * moveBezierSpeed;
        skills::CurveStep(t, V2Pos0, V2Pos1, V2Pos2, tParam);
    } else {
        t->Translate(t->right() * (moveSpeed * dt));
    }
    HitCheck();
}

void ExplosionBlast::HitCheck() {
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    // Every hurt box touched makes an explosion; the scan goes on after the first.
    skills::ForEachHurtBox(*col, skills::ZAngle(col->transform()), targetMask, transform(),
                           [this](const skills::Contact&) {
                               Explode();
                               return true;
                           });
}

void ExplosionBlast::Explode() {
    // The owner is needed to spawn the explosion; without one the charge just disappears.
    if (BaseCharacter* o = owner.get())
        skills::FinishingSpawn(*o, ExplosionHit.prefab, ExplosionHit.offset, transform());
    skills::Despawn(*this);
}

void ExplosionBlast::Serialize(eng::Archive& ar) {
    ar("ExplosionHit", ExplosionHit);
    ar("moveSpeed", moveSpeed);
    ar("moveBezierSpeed", moveBezierSpeed);
    ar("MaxXPos", MaxXPos);
    ar("MinXPos", MinXPos);
    ar("MaxYPos", MaxYPos);
    ar("MinYPos", MinYPos);
    ar("minMoveBezierY", minMoveBezierY);
    ar("maxMoveBezierY", maxMoveBezierY);
    ar("timeToDestroy", timeToDestroy);
    ar("RandomXPos", RandomXPos);
    ar("RandomYPos", RandomYPos);
    ar("isMoveBezier", isMoveBezier);
}

KORVANE_COMPONENT(ExplosionBlast);
