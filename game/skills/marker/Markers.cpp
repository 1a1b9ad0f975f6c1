// The flying marker classes' registrations and the shuriken's hold.
#include "skills/marker/Markers.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "skills/SkillMotion.h"
#include "skills/phase/PhaseSteps.h"

// Gives the shuriken its hold before the flight and registers the flying marker classes as
// components. The shuriken is built with isMove off, so the base Update neither moves nor tests it
// until PlayAnim, begun at the start, has waited out the first animation and then
// timeToMoveBullet.
void BulletSpawnOtherShuriken::StartSkill(BaseCharacter* o) {
    MarkerBullet::StartSkill(o);
    StartCoroutine(PlayAnim());
}

eng::Routine BulletSpawnOtherShuriken::PlayAnim() {
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    skills::SetOwnAnimation(skeletonAnimation.get(), animLoop, true);
    co_await eng::WaitForSeconds(timeToMoveBullet);
    // From the next base Update on, the marker both flies and can hit.
    isMove = true;
}

void BulletSpawnOtherShuriken::Serialize(eng::Archive& ar) {
    MarkerBullet::Serialize(ar);
    ar("animLoop", animLoop);
    ar("timeToMoveBullet", timeToMoveBullet);
}

KORVANE_COMPONENT(BulletMoveTeleportKunai);
KORVANE_COMPONENT(BulletMoveTeleportBlaze);
KORVANE_COMPONENT(BulletMoveTeleportGale);
KORVANE_COMPONENT(BulletMoveDashOrbS3);
KORVANE_COMPONENT(BulletMoveToSealed);
KORVANE_COMPONENT(BulletSpawnOtherShuriken);
