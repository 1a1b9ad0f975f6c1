// Wind-up, teleport and strike.
#include "skills/phase/SkillTeleportAndHit.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/phase/PhaseSteps.h"

// Times the wind-up and the strike in PlayAnim, while Update runs the box test through StrikeOnce.
// isOneHit is up from the start, so isHit alone holds the strike back until the wind-up is over.
// The skill ends after the strike's animation whether or not the box met anyone.
void SkillTeleportAndHit::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void SkillTeleportAndHit::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    skills::CasterColliderOff(o);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillTeleportAndHit::PlayAnim() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase01, false, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    // Raised in the same step as the teleport, with no wait between, so the box is not tested at
    // the wind-up's position.
    isHit = true;
    // The caster may have gone during the wait, so it is looked up again. Without one the routine
    // still runs on to SkillEnd.
    if (BaseCharacter* o = owner.get()) {
        skills::TeleportBeside(*o, targetPosTele, false, transform());
        o->PlayAnimation(animPhase02, false, false);
    }
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    skills::SkillEnd(*this);
}

void SkillTeleportAndHit::Update() {
    BaseCharacter* o = owner.get();
    if (o && isHit) skills::StrikeOnce(*this, *o, collider2D.get(), hitBroken, explosionHitHard, isOneHit);
}

void SkillTeleportAndHit::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("animPhase01", animPhase01);
    ar("animPhase02", animPhase02);
    ar("targetPosTele", targetPosTele);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillTeleportAndHit);
