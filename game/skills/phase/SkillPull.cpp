// The pull, its broken hit and the finish.
#include "skills/phase/SkillPull.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/phase/PhaseSteps.h"

// Slides the opponent and watches the box every frame, while PlayAnim only switches what a contact
// may do. isMove and isBroken go up together and open the pull; isOneHit follows minusSec later,
// once the box has its new size. Moving spends isBroken on the broken hit and isOneHit on the
// finish, and PlayAnimFinish then ends the skill.
void SkillPull::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::BoxCollider2D>();
}

void SkillPull::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    skills::CasterColliderOff(o);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillPull::PlayAnim() {
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), minusSec));
    isMove = true;
    isBroken = true;
    co_await eng::WaitForSeconds(minusSec);
    skills::ResizeBox(collider2D.get(), {offsetX, offsetY}, {sizeX, sizeY});
    // Until here a contact can land the broken hit but not the finish. With minusSec 0.5 that
    // stage lasts half a second, and the pull goes on through it.
    isOneHit = true;
}

void SkillPull::Update() {
    BaseCharacter* o = owner.get();
    if (o && isMove) Moving(*o);
}

void SkillPull::Moving(BaseCharacter& o) {
    if (BaseCharacter* op = o.Opponent()) {
        // The opponent's own direction to the caster's side.
        float d = op->GetOpDirection().x;
        // With d -1, moveSpeed 10 and a frame of 0.02 s the opponent moves by -0.2. Only its
        // physics controller is used, so an opponent without one stays put.
        if (FighterPhysicController* ph = op->physicHandler.get())
            ph->Move({moveSpeed * d * eng::Time::deltaTime(), 0});
    }
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), &o, targetMask, transform())) {
        if (c.kind != skills::ContactKind::HurtBox) continue;
        // The two tests are separate, not either-or: if nothing was met before the resize, the
        // first hurt box after it takes the broken hit and starts the finish in the same pass.
        if (isBroken) {
            skills::BrokenHit(o, o.Opponent(), hitBroken, c.point);
            isBroken = false;
        }
        if (isOneHit) {
            StartCoroutine(PlayAnimFinish());
            // Stops the slide and the box test from the next Update on. Further contacts in this
            // loop do nothing, as both flags are down by then.
            isMove = false;
            skills::FinishingSpawn(o, explosionHitHard.prefab, explosionHitHard.offset, transform());
            isOneHit = false;
        }
    }
}

eng::Routine SkillPull::PlayAnimFinish() {
    // Set on the skeleton directly, not through the caster's animation calls.
    skills::SetOwnAnimation(skeletonAnimation.get(), animFinish, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    skills::SkillEnd(*this);
}

void SkillPull::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("animFinish", animFinish);
    ar("moveSpeed", moveSpeed);
    ar("minusSec", minusSec);
    ar("offsetX", offsetX);
    ar("offsetY", offsetY);
    ar("sizeX", sizeX);
    ar("sizeY", sizeY);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillPull);
