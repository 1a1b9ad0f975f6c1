// A clone's animation, strike window and removal.
#include "skills/clone/SkillCloneShadow.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/phase/PhaseSteps.h"

// Times one strike against the length of the clone's own animation. PlayAnim measures the track,
// raises isOneHit for its last part and destroys the object at the end, while Update spends that
// flag on a hurt box. timeToEnd is filled in by PlayAnim, so TimeToEnd gives 0 before StartSkill.
void SkillCloneShadow::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
    skeletonAnimation = GetComponentInChildren<eng::SkeletonAnimation>();
}

void SkillCloneShadow::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillCloneShadow::PlayAnim() {
    timeToEnd = skills::TrackEnd(skeletonAnimation.get());
    // A 1.2 s track with minusSec 0.3 opens the window at 0.9 s; minusSec must not exceed the
    // track length, or this wait would be negative.
    co_await eng::WaitForSeconds(timeToEnd - minusSec);
    if (eventHit) isOneHit = true;
    co_await eng::WaitForSeconds(minusSec);
    eng::Destroy(gameObject());
}

void SkillCloneShadow::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !eventHit) return;
    for (const skills::Contact& c : skills::BoxHitTest(collider2D.get(), o, targetMask, transform())) {
        // The flag is tested per contact, so several hurt boxes in one scan still bring a single
        // finishing object.
        if (c.kind != skills::ContactKind::HurtBox || !isOneHit) continue;
        skills::FinishingSpawn(*o, explosionHitHard.prefab, explosionHitHard.offset, transform());
        isOneHit = false;
    }
}

void SkillCloneShadow::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("minusSec", minusSec);
    ar("eventHit", eventHit);
}

KORVANE_COMPONENT(SkillCloneShadow);
