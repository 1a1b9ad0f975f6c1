// Wind-up, dash to contact and finish.
#include "skills/phase/SkillDashAndHit.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/phase/PhaseSteps.h"

void SkillDashAndHit::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void SkillDashAndHit::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    skills::CasterColliderOff(o);
    StartCoroutine(PlayAnim());
    V2MoveDirection = o ? o->GetOpDirection() : eng::Vector2{};
}

eng::Routine SkillDashAndHit::PlayAnim() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase01, false, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    isRuning = true;
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase02, true, false);
}

void SkillDashAndHit::Update() {
    BaseCharacter* o = owner.get();
    if (o && isRuning) Moving(*o);
}

void SkillDashAndHit::Moving(BaseCharacter& o) {
    eng::Transform* t = transform();
    std::vector<skills::Contact> met =
        skills::DashStep(*this, o, V2MoveDirection.x, moveSpeed, collider2D.get());
    for (const skills::Contact& c : met) {
        if (c.kind != skills::ContactKind::HurtBox || !isOneHit) continue;
        isRuning = false;
        skills::BrokenHit(o, o.Opponent(), hitBroken, c.point);
        if (!IsDestroyed()) StartCoroutine(PlayAnimFinish());  // not after an edge end in this frame
        skills::FinishingSpawn(o, explosionHitHard.prefab, explosionHitHard.offset, t);
        isOneHit = false;
    }
}

eng::Routine SkillDashAndHit::PlayAnimFinish() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase03, false, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    skills::SkillEnd(*this);
}

void SkillDashAndHit::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("animPhase01", animPhase01);
    ar("animPhase02", animPhase02);
    ar("animPhase03", animPhase03);
    ar("moveSpeed", moveSpeed);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillDashAndHit);
