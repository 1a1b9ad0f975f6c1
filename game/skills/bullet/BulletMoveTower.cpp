// Tower charge, homing and its two hit modes.
#include "skills/bullet/BulletMoveTower.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"

// Flies a bullet towards the opponent and turns the hurt boxes it meets into either one hit or a
// spaced series. StartSkill fetches both hits and arms movement, at once or after Charge; Update
// does nothing until isMove is set, then steps the position and runs HitCheck from the new place.
// HitCheck hands each contact to OnHurtBox, which shares the latch series.isOneHit with later
// frames: once it is cleared, contacts have no further effect. Variants without isMoveAcross leave
// through StartFinish, which plays animFinish before the despawn.
void BulletMoveTower::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
    skeletonAnimation = GetComponent<eng::SkeletonAnimation>();
}

void BulletMoveTower::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    hitHard = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    // Until Follow first runs, the end point is the bullet's own position, so without an opponent
    // the isMoveAcross variant stays where it is.
    series.targetpos = transform()->position();
    if (isAnimCharger)
        StartCoroutine(Charge());
    else
        isMove = true;
}

eng::Routine BulletMoveTower::Charge() {
    co_await eng::WaitForSeconds(skills::TimeToTrackEnd(skeletonAnimation.get()));
    skills::SetOwnAnimation(skeletonAnimation.get(), animLoop, true);
    isMove = true;
}

void BulletMoveTower::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    eng::Transform* t = transform();
    BaseCharacter* op = o->Opponent();
    float step = moveSpeed * eng::Time::deltaTime();
    eng::Vector3 from = t->position();
    if (isMoveAcross) {
        if (op) series.Follow(skills::BodyCentre(op));
        t->SetPosition(eng::Vector3::MoveTowards(from, series.targetpos, step));
    } else if (op) {
        // It keeps turning towards the body even while grinding (the shifted end point is not its aim).
        t->SetPosition(eng::Vector3::MoveTowards(from, skills::BodyCentre(op), step));
        skills::TurnAlongStep(t, from, t->position());
    }
    HitCheck();
}

void BulletMoveTower::HitCheck() {
    BaseCharacter* o = owner.get();
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    skills::ForEachHurtBox(*col, skills::BodyAngle(o), targetMask, transform(),
                           [this](const skills::Contact& c) { return OnHurtBox(c); });
}

bool BulletMoveTower::OnHurtBox(const skills::Contact& c) {
    BaseCharacter* o = owner.get();
    if (!series.isOneHit) return false;
    if (!isMultiHit) {
        isMove = false;
        if (isBigHit) {
            if (hitHard) c.fighter->OnGetHit(hitHard, c.point);  // no spark
            skills::Shake(5, 0.5f);
        } else {
            skills::Strike(o, c.fighter, hitNormal, c.point, 2, 0.3f);
        }
        if (!isMoveAcross) StartFinish();
        series.isOneHit = false;
        return false;
    }
    BaseCharacter* target = o->Opponent();
    // FirstContact returns true once, so the division happens once: a moveSpeed of 12 becomes 2
    // and is not restored. The shifted end point matters only with isMoveAcross, since the other
    // branch of Update aims at the body itself.
    if (series.FirstContact(o, valueToEndPoint, -valueToEndPoint)) moveSpeed /= 6;
    // The count is tested before a hit is given, so with numHit 3 the hard hit falls on the first
    // contact handled after the third normal hit, and that contact does not wait for timeToHit.
    // With numHit 0 the first contact brings the hard hit.
    if (!series.Done(numHit)) {
        series.NormalHitIfDue(o, target, hitNormal, c.point, timeToHit, 2);
    } else {
        skills::Strike(o, target, hitHard, c.point, 5, 0.5f);
        series.isOneHit = false;
        // This delayed removal is what takes away the isMoveAcross variant, for which StartFinish
        // is not called.
        eng::Destroy(gameObject(), 5);
        if (!isMoveAcross) StartFinish();
    }
    return true;
}

void BulletMoveTower::StartFinish() {
    if (finishing_) return;
    finishing_ = true;
    StartCoroutine(Finish());
}

// In a series isMove stays set, so the bullet goes on homing at its reduced speed while this
// animation plays; after a single hit it stands still.
eng::Routine BulletMoveTower::Finish() {
    co_await eng::WaitForSeconds(skills::SetOwnAnimation(skeletonAnimation.get(), animFinish, false));
    skills::Despawn(*this);
}

void BulletMoveTower::Serialize(eng::Archive& ar) {
    ar("numHit", numHit);
    ar("moveSpeed", moveSpeed);
    ar("timeToHit", timeToHit);
    ar("isBigHit", isBigHit);
    ar("valueToEndPoint", valueToEndPoint);
    ar("animLoop", animLoop);
    ar("animFinish", animFinish);
    ar("isAnimCharger", isAnimCharger);
    ar("isMoveAcross", isMoveAcross);
    ar("isMultiHit", isMultiHit);
}

KORVANE_COMPONENT(BulletMoveTower);
