// Shuriken flight, series and finish.
#include "skills/bullet/BulletShurikenMove.h"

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

// Flies a bullet at the opponent, slows it at the first touch and gives it back its full speed
// when the series is spent. Open keeps isMove false until the opening animation is over; from then
// on Update refreshes the end point, steps the position and runs HitCheck, in that order.
// OnHurtBox alters currentMoveBullet and leaves moveSpeed untouched as the value to return to.
// Finish is the last stage, and Update goes on moving and scanning during its first wait.
void BulletShurikenMove::Awake() {
    collider2D = GetComponent<eng::Collider2D>();
    skeletonAnimation = GetComponent<eng::SkeletonAnimation>();
}

void BulletShurikenMove::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    hitHard = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    currentMoveBullet = moveSpeed;
    series.targetpos = transform()->position();
    StartCoroutine(Open());
}

eng::Routine BulletShurikenMove::Open() {
    co_await eng::WaitForSeconds(skills::TimeToTrackEnd(skeletonAnimation.get()));
    skills::SetOwnAnimation(skeletonAnimation.get(), animLoop, true);
    isMove = true;
}

void BulletShurikenMove::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isMove) return;
    // Called each frame, but it changes nothing after FirstContact has set isHitMove, so the
    // bullet then heads for the shifted end point.
    if (BaseCharacter* op = o->Opponent()) series.Follow(skills::BodyCentre(op));
    eng::Transform* t = transform();
    t->SetPosition(eng::Vector3::MoveTowards(t->position(), series.targetpos,
                                             eng::Time::deltaTime() * currentMoveBullet));
    HitCheck();
}

void BulletShurikenMove::HitCheck() {
    BaseCharacter* o = owner.get();
    eng::Collider2D* col = collider2D.get();
    if (!col) return;
    skills::ForEachHurtBox(*col, skills::BodyAngle(o), targetMask, transform(),
                           [this](const skills::Contact& c) { return OnHurtBox(c); });
}

bool BulletShurikenMove::OnHurtBox(const skills::Contact& c) {
    BaseCharacter* o = owner.get();
    if (!series.isOneHit) return false;
    BaseCharacter* target = o->Opponent();
    // With moveSpeed 20 the bullet drops to 2 here and returns to 20 after the series. Only the
    // speed returns: the end point stays where the first contact put it.
    if (series.FirstContact(o, valueToEndPointX, valueToEndPointY)) currentMoveBullet /= 10;
    if (!series.Done(numHit)) {
        series.NormalHitIfDue(o, target, hitNormal, c.point, timeToHit, 3);
        return true;
    }
    currentMoveBullet = moveSpeed;
    // Without isBigHit the latch stays set, so later contacts come through here again; finishing_
    // is what keeps Finish from being started a second time.
    if (isBigHit) {
        skills::Strike(o, target, hitHard, c.point, 5, 0.5f);
        series.isOneHit = false;
    }
    if (!finishing_) {
        finishing_ = true;
        StartCoroutine(Finish());
    }
    return true;
}

eng::Routine BulletShurikenMove::Finish() {
    co_await eng::WaitForSeconds(timeToDestroy);
    // Cleared only after timeToDestroy, so the bullet has that long to fly on at full speed before
    // it freezes for its finishing animation.
    isMove = false;
    co_await eng::WaitForSeconds(skills::SetOwnAnimation(skeletonAnimation.get(), animFinish, false));
    skills::Despawn(*this);
}

void BulletShurikenMove::Serialize(eng::Archive& ar) {
    ar("numHit", numHit);
    ar("moveSpeed", moveSpeed);
    ar("timeToHit", timeToHit);
    ar("isBigHit", isBigHit);
    ar("valueToEndPointX", valueToEndPointX);
    ar("valueToEndPointY", valueToEndPointY);
    ar("animLoop", animLoop);
    ar("animFinish", animFinish);
    ar("timeToDestroy", timeToDestroy);
}

KORVANE_COMPONENT(BulletShurikenMove);
