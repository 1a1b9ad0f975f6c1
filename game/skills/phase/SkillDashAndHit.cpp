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

// Carries the dash on two tracks: a coroutine chain that times the animations and a per-frame
// move. PlayAnim waits out the wind-up and raises isRuning; from then on Update calls Moving,
// which shifts the caster and the object by the same step and tests the box. The first hurt box
// lowers isRuning and starts PlayAnimFinish, which ends the skill once the finish has played.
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
    // Read once at the start, so the dash keeps its heading even if the fighters change sides
    // during it. Without a caster it is zero.
    V2MoveDirection = o ? o->GetOpDirection() : eng::Vector2{};
}

eng::Routine SkillDashAndHit::PlayAnim() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase01, false, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    isRuning = true;
    // The owner is looked up again after the wait, as the caster may be gone by then.
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase02, true, false);
}

void SkillDashAndHit::Update() {
    BaseCharacter* o = owner.get();
    if (o && isRuning) Moving(*o);
}

void SkillDashAndHit::Moving(BaseCharacter& o) {
    // With direction 1, moveSpeed 30 and a frame of 0.02 s the step is 0.6. Caster and object get
    // the same dx, which keeps the hit box with the body.
    float dx = V2MoveDirection.x * moveSpeed * eng::Time::deltaTime();
    if (FighterPhysicController* ph = o.physicHandler.get()) ph->Move({dx, 0});
    eng::Transform* t = transform();
    t->SetPosition(t->position() + eng::Vector3{dx, 0, 0});
    // The box is tested in the frame of an edge end too (before the end takes the collider out of
    // the queries): a contact there still lands.
    std::vector<skills::Contact> met = skills::BoxHitTest(collider2D.get(), &o, targetMask, t);
    if (skills::PastScreenEdge(o.transform()->position().x, V2MoveDirection.x)) skills::SkillEnd(*this);
    for (const skills::Contact& c : met) {
        // One test can return several hurt boxes. isOneHit falls at the first, so the rest of the
        // list cannot deal a second broken hit or start a second finish.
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
