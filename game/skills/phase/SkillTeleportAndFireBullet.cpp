// Wind-up, teleport, strike and the two clones.
#include "skills/phase/SkillTeleportAndFireBullet.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillMotion.h"
#include "skills/phase/PhaseSteps.h"

using SkillType = UltimateMoveData::UltimateSKillType;

namespace {
// Plays wind-up, teleport, strike and clones as one timed coroutine, PlayAnim, with Update beside
// it running the strike through StrikeOnce once isHit is up. SetKind writes the ultimate's kind
// into the caster's current power data and does nothing without a caster or that data. MakeClones
// places the two clones and starts their own skills with the same caster, so they run on their own
// while PlayAnim waits to end this one.
void SetKind(BaseCharacter* o, SkillType kind) {
    if (CharacterInfo* lv = o ? o->currentPowerData() : nullptr) lv->ultimateMoveData.SkillType = kind;
}
}  // namespace

void SkillTeleportAndFireBullet::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void SkillTeleportAndFireBullet::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitBroken = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_2);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    StartCoroutine(PlayAnim());
}

eng::Routine SkillTeleportAndFireBullet::PlayAnim() {
    if (BaseCharacter* o = owner.get()) {
        SetKind(o, SkillType::Nova);
        o->PlayAnimation(AnimPhase01, false, false);
        skills::CasterColliderOff(o);
    }
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    // Nothing suspends between these flags and the teleport below, so Update first tests the box
    // when the caster is already in its new place.
    isOneHit = true;
    isHit = true;
    if (BaseCharacter* o = owner.get()) {
        skills::TeleportBeside(*o, targetPosTele, false, transform());
        o->PlayAnimation(AnimPhase02, false, false);
    }
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), minusSec));
    if (BaseCharacter* o = owner.get()) {
        // The kind changes before the clones are made, because MakeClones calls their StartSkill:
        // a clone that reads the kind there finds KiWave.
        SetKind(o, SkillType::KiWave);
        MakeClones(*o);
    }
    // The clones get this long before the skill ends: minusSec 0.3 and plusSec 1 give 1.3 s.
    co_await eng::WaitForSeconds(minusSec + plusSec);
    skills::SkillEnd(*this);
}

void SkillTeleportAndFireBullet::MakeClones(BaseCharacter& o) {
    eng::Vector3 p = o.transform()->position();
    eng::Transform* clones[2] = {skills::MakeDirect(cloneShadow01), skills::MakeDirect(cloneShadow02)};
    for (int i = 0; i < 2; ++i) {
        eng::Transform* c = clones[i];
        // Either template may give no object. The other clone still keeps its own side, since the
        // side comes from the index.
        if (!c) continue;
        // A caster at x 5 gets clones at 25 and -15.
        c->SetPosition({p.x + (i == 0 ? 20.f : -20.f), p.y, p.z});
        c->SetLocalScale(newScale);
        if (BaseSkill* s = c->gameObject()->GetComponent<BaseSkill>()) s->StartSkill(&o);
    }
    // A caster right of the opponent faces left: both clones mirrored.
    BaseCharacter* op = o.Opponent();
    if (op && skills::BodyPosition(&o).x > skills::BodyPosition(op).x) {
        // The size is read back after the clones have started, so a scale set by the first clone's
        // StartSkill is carried over to both. An untouched 20, 20, 20 becomes -20, 20, 20.
        eng::Vector3 s = clones[0] ? clones[0]->localScale() : newScale;
        for (eng::Transform* c : clones)
            if (c) c->SetLocalScale({-s.x, s.y, s.z});
    }
}

void SkillTeleportAndFireBullet::Update() {
    BaseCharacter* o = owner.get();
    if (o && isHit) skills::StrikeOnce(*this, *o, collider2D.get(), hitBroken, explosionHitHard, isOneHit);
}

void SkillTeleportAndFireBullet::Serialize(eng::Archive& ar) {
    ar("cloneShadow01", cloneShadow01);
    ar("cloneShadow02", cloneShadow02);
    ar("explosionHitHard", explosionHitHard);
    ar("AnimPhase01", AnimPhase01);
    ar("AnimPhase02", AnimPhase02);
    ar("minusSec", minusSec);
    ar("plusSec", plusSec);
    ar("targetPosTele", targetPosTele);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillTeleportAndFireBullet);
