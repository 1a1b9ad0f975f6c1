// The trap's placement, wait and hit.
#include "skills/marker/BulletTrapWaveTeleport.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"
#include "skills/phase/PhaseSteps.h"

// Places the trap once, in its first started Update, and from then on tests for a hurt box through
// the inherited CheckHit. OnMiss counts from the start and ends the ultimate if the hit flag is
// still down; after a hit, AfterHit runs WaitOutAnimation, which removes the marker.
void BulletTrapWaveTeleport::StartSkill(BaseCharacter* o) {
    MarkerBullet::StartSkill(o);
    StartCoroutine(OnMiss());
}

void BulletTrapWaveTeleport::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !IsStarted()) return;
    if (isEndPoint) {
        if (BaseCharacter* f = o->Opponent()) {
            eng::Vector3 e = f->transform()->position();
            float cx = o->transform()->position().x;
            // With valueTrapPosX 8 and the opponent at x 30, a caster at 10 puts the trap at 38
            // and a caster at 50 puts it at 22.
            float x = cx < e.x ? e.x + valueTrapPosX : e.x - valueTrapPosX;
            transform()->SetPosition({x, o->transform()->position().y - valueTrapPosY, e.z});
        }
        isEndPoint = false;
    }
    // Nothing moves the trap: isMove only means it is still armed, and CheckHit clears it on a
    // hit.
    if (isMove) CheckHit();
}

eng::Routine BulletTrapWaveTeleport::OnMiss() {
    co_await eng::WaitForSeconds(timeToDestroy);
    if (!IsTrapHit()) skills::SkillEnd(*this);
}

eng::Routine BulletTrapWaveTeleport::WaitOutAnimation() {
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    eng::Destroy(gameObject());
}

void BulletTrapWaveTeleport::Serialize(eng::Archive& ar) {
    MarkerBullet::Serialize(ar);
    ar("timeToDestroy", timeToDestroy);
    ar("valueTrapPosX", valueTrapPosX);
    ar("valueTrapPosY", valueTrapPosY);
}

KORVANE_COMPONENT(BulletTrapWaveTeleport);
