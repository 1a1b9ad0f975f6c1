// Wind-up with its broken window, teleport, strike and the optional third phase.
#include "skills/phase/SkillTeleportAndHitS3.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/phase/PhaseSteps.h"

// Decides in the wind-up whether there is a strike at all. PlayAnim opens the broken window,
// closes the wind-up, then either ends on a miss or goes on to teleport and strike. Update tests
// the box from the window onwards and answers through the flags: isBroken lets the broken hit
// land, isMiss reports back to PlayAnim, and isOneHit lets the finishing object come once.
void SkillTeleportAndHitS3::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::BoxCollider2D>();
}

void SkillTeleportAndHitS3::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    skills::CasterColliderOff(o);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillTeleportAndHitS3::PlayAnim() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase01, false, false);
    // The wind-up is waited out in two parts. For a wind-up of 1.2 s and minusSec 0.3 the window
    // opens at 0.9 s and the verdict falls at 1.2 s.
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), minusSec));
    isBroken = true;
    isHit = true;
    co_await eng::WaitForSeconds(minusSec);
    offsetBoxCollider = {offsetX, offsetY};
    sizetBoxCollider = {sizeX, sizeY};
    skills::ResizeBox(collider2D.get(), offsetBoxCollider, sizetBoxCollider);
    // isMiss starts true and only a landed broken hit clears it, so a window that met nothing also
    // counts as a miss.
    if (isMiss) {
        skills::SkillEnd(*this);
        co_return;
    }
    // With a third phase the finishing object is held back until that phase begins; without one it
    // is ready from the teleport.
    if (!isPlayPhase03) isOneHit = true;
    if (BaseCharacter* o = owner.get()) {
        skills::TeleportBeside(*o, targetPosTele, true, transform());
        o->PlayAnimation(animPhase02, false, false);
    }
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    if (isPlayPhase03) {
        isOneHit = true;
        if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase03, false, false);
        co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    }
    skills::SkillEnd(*this);
}

void SkillTeleportAndHitS3::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !isHit) return;
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), o, targetMask, transform())) {
        // The order of the contacts matters. If something other than a hurt box comes first and a
        // hurt box second, isBroken is already down at the second, no hit lands and isMiss stays
        // true.
        bool hurt = c.kind == skills::ContactKind::HurtBox;
        if (isBroken && hurt) {
            skills::BreakHit(hitBroken);
            // The hit goes to the fighter the box met, not to the caster's Opponent().
            skills::BrokenHit(*o, c.fighter, hitBroken, c.point);
            skills::Shake(5, 0.5f);
            isMiss = false;
        }
        // The first thing met closes the broken window, a fighter or not.
        isBroken = false;
        // Does not overlap with the broken hit: isOneHit goes up only after isMiss was cleared,
        // and the contact that cleared it also closed the window.
        if (isOneHit && hurt) {
            skills::FinishingSpawn(*o, explosionHitHard.prefab, explosionHitHard.offset, transform());
            isOneHit = false;
        }
    }
}

void SkillTeleportAndHitS3::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("animPhase01", animPhase01);
    ar("animPhase02", animPhase02);
    ar("animPhase03", animPhase03);
    ar("targetPosTele", targetPosTele);
    ar("minusSec", minusSec);
    ar("offsetX", offsetX);
    ar("offsetY", offsetY);
    ar("sizeX", sizeX);
    ar("sizeY", sizeY);
    ar("isPlayPhase03", isPlayPhase03);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillTeleportAndHitS3);
