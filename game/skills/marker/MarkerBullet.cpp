// Marker flight, hit and miss.
#include "skills/marker/MarkerBullet.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/phase/PhaseSteps.h"

// Carries the flight, box test and hit delivery that the marker classes share. Update moves and
// tests while isMove is set; CheckHit raises the flag, stops the flight, lets DeliverBroken give
// the hit and its effect, and hands over to AfterHit. Subclasses steer this through isMove,
// hitFx_, shakeAfterHit_ and offScreenMiss_.
void MarkerBullet::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<eng::SkeletonAnimation>();
}

void MarkerBullet::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
}

void MarkerBullet::Update() {
    if (isMove && IsStarted()) {
        transform()->Translate(transform()->right() * (moveSpeed * eng::Time::deltaTime()));
        CheckHit();
    }
    // Also covers a marker that is holding or playing its finish; CheckHit may have destroyed it
    // just above, hence the first test.
    if (!IsDestroyed() && offScreenMiss_ && OutsideView()) skills::SkillEnd(*this);
}

bool MarkerBullet::OutsideView() const {
    BattleLink& link = BattleLink::I();
    float x = transform()->position().x, cam = link.CameraX();
    // The camera's edges are offsets from its x: with the camera at 100 and edges of -50 and 50,
    // the marker is outside below 30 or above 170.
    return x > cam + link.CameraRight() + 20 || x < cam + link.CameraLeft() - 20;
}

void MarkerBullet::CheckHit() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), o, targetMask, transform())) {
        if (c.kind != skills::ContactKind::HurtBox || !isOneHit) continue;
        // Flag and stop come before the delivery, which may destroy the marker; the loop then
        // leaves without starting the finish, but the hit stays recorded.
        SetHitFlag(true);
        isMove = false;
        if (!shakeAfterHit_) skills::Shake(3, 0.3f);
        DeliverBroken(c.fighter, c.point);
        if (shakeAfterHit_) skills::Shake(3, 0.3f);
        if (IsDestroyed()) return;
        AfterHit();
        isOneHit = false;
    }
}

void MarkerBullet::DeliverBroken(BaseCharacter* fighter, eng::Vector3 point) {
    BaseCharacter* o = owner.get();
    if (!o || !fighter || !hitBroken) return;
    // After OnGetHit the owner is read again through this Ref, not through the raw pointer taken
    // before the hit.
    eng::Ref<BaseCharacter> keep = o;
    if (hitFx_ == HitFx::OnOpponent) {
        skills::BrokenHit(*o, fighter, hitBroken, point);
        return;
    }
    fighter->OnGetHit(hitBroken, {point.x, point.y, 0});
    if (hitFx_ == HitFx::AtPoint) skills::SpawnHitFx(keep.get(), hitBroken, point);
}

eng::Routine MarkerBullet::PlayAnimFinish() {
    co_await eng::WaitForSeconds(skills::SetOwnAnimation(skeletonAnimation.get(), animFinish, false));
    eng::Destroy(gameObject());
}

void MarkerBullet::Serialize(eng::Archive& ar) {
    ar("animFinish", animFinish);
    ar("moveSpeed", moveSpeed);
    ar("skeletonAnimation", skeletonAnimation);
}
