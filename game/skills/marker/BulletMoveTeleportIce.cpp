// The ice markers' shared single hit.
#include "skills/marker/BulletMoveTeleportIce.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"
#include "skills/marker/SkillFireBulletAndTeleport.h"
#include "skills/phase/PhaseSteps.h"

namespace {
// A marker that stands still and tests its box until one of the ice markers has hit. The hit
// raises two shared flags: isHitOneTime stops the tests of all ice markers, and IsIceHit tells
// SkillFireBulletAndTeleport to strike. PlayAnim runs alongside and decides how the marker goes.
// The initialiser here registers the reset of IsIceHit.
const bool kRegistered = (skill_statics::Register([] { BulletMoveTeleportIce::IsIceHit = false; }), true);
}

void BulletMoveTeleportIce::StartSkill(BaseCharacter* o) {
    (void)kRegistered;
    MarkerBullet::StartSkill(o);
    StartCoroutine(PlayAnim());
}

void BulletMoveTeleportIce::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !IsStarted() || SkillFireBulletAndTeleport::isHitOneTime) return;
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), o, targetMask, transform())) {
        if (c.kind != skills::ContactKind::HurtBox || !isOneHit) continue;
        IsIceHit = true;
        SkillFireBulletAndTeleport::isHitOneTime = true;
        SetHitFlag(true);
        skills::Shake(3, 0.3f);
        DeliverBroken(c.fighter, c.point);
        isOneHit = false;
        // The delivered hit may have destroyed this marker, so the remaining contacts are left
        // alone.
        if (IsDestroyed()) return;
    }
}

eng::Routine BulletMoveTeleportIce::PlayAnim() {
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    // Read only after the wait, so a hit by another ice marker during the animation also keeps the
    // final one from ending the ultimate.
    if (!isHitFinal || SkillFireBulletAndTeleport::isHitOneTime)
        eng::Destroy(gameObject(), 0.5f);
    else
        skills::SkillEnd(*this);
}

void BulletMoveTeleportIce::Serialize(eng::Archive& ar) {
    MarkerBullet::Serialize(ar);
    ar("isHitFinal", isHitFinal);
}

KORVANE_COMPONENT(BulletMoveTeleportIce);
