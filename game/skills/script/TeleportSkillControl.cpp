// The phase table of the teleport controller.
#include "skills/script/TeleportSkillControl.h"

#include <cmath>

#include "battle/data/AnimationIndex.h"
#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/anim/TSBaseAnimator.h"
#include "foundation/sound/AudioHandle.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/phase/PhaseSteps.h"

// Runs the teleport phases on animation completions: StartSkill hooks the caster's animator,
// StartPhase plays either a vanish or the phase's own animation, and OnAnimComplete tells by name
// which one ended, then places the caster or moves on to the next phase. mPhaseIndex and vanish_
// carry the state between these calls. Damage objects and sounds run beside this chain on timers
// of their own, so they do not wait for a completion. OnDestroy takes back the hooks, the kept
// objects and the caster's collider state.
void TeleportSkillPhase::Serialize(eng::Archive& ar) {
    ar("SkillAnimation", SkillAnimation);
    ar("TargetPosition", TargetPosition);
    ar("DamageObject", DamageObject);
    ar("NeedTeleportIn", NeedTeleportIn);
    ar("HitWhenTeleport", HitWhenTeleport);
}

void TeleportSkillControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    isSpawnOneHit = true;
    skeletonAnimation = skills::CasterSkeleton(o);
    eng::SkeletonAnimation* sk = skeletonAnimation.get();
    // Set before the prepare animation starts, so that one is already sped up too.
    SetTimeScale();
    if (isBulletHit && sk && sk->state()) {
        // The mark comes when this very entry completes (once, however often it plays).
        const eng::anim::TrackEntry* entry = sk->state()->SetAnimation(0, PrepareAnim, false);
        if (entry)
            prepareListener_ =
                sk->state()->AddCompleteListener([this, entry](const eng::anim::TrackEntry& e) {
                    // Both the entry and its name must match: another play of PrepareAnim is a
                    // different entry, and the name keeps out a different animation. isSpawnOneHit
                    // is cleared only after a mark was made, so a missing opponent does not use it
                    // up.
                    if (&e != entry || e.name() != PrepareAnim || !isSpawnOneHit || IsDestroyed()) return;
                    BaseCharacter* c = owner.get();
                    BaseCharacter* op = c ? c->Opponent() : nullptr;
                    if (!op) return;
                    currentBulletHit = skills::MakeDirect(bulletHit, op->transform());
                    isSpawnOneHit = false;
                });
    }
    mPhaseIndex = 0;
    skills::CasterColliderOff(o);
    StartPhase(0);
    // Hooked after phase 0 has begun, so only completions from here on reach OnAnimComplete.
    completion_.Set(o ? o->Animator() : nullptr, [this](const std::string& name) {
        if (!IsDestroyed()) OnAnimComplete(name);
    });
}

// At 1.2 an animation of 0.6 seconds is over in 0.5, and the next phase comes sooner by as much,
// since phases wait for completions.
void TeleportSkillControl::SetTimeScale() {
    if (eng::SkeletonAnimation* sk = skeletonAnimation.get()) sk->timeScale = isBulletHit ? 1.2f : 1.f;
}

// An index past the end does nothing, which is how the chain stops: with three phases the last
// completion raises mPhaseIndex to 3, this returns, and OnAnimComplete ignores whatever ends
// later.
void TeleportSkillControl::StartPhase(int i) {
    BaseCharacter* o = owner.get();
    if (!o || i < 0 || i >= static_cast<int>(TeleportPhases.size())) return;
    const TeleportSkillPhase& phase = TeleportPhases[i];
    if (phase.NeedTeleportIn) {
        // Remembered so that OnAnimComplete can recognise its end; the caster stays in place until
        // then.
        vanish_ = isPain ? "skill_ultimate_pain_phase_01" : (isGaleStep ? PrepareAnim : "teleport_in");
        o->PlayAnimation(vanish_, false, false);
    } else {
        skills::TeleportBeside(*o, phase.TargetPosition, true, nullptr);
        o->PlayAnimation(phase.SkillAnimation, false, false);
        StartCoroutine(SoundRoutine());
    }
    SetTimeScale();
    Projectile damage = phase.DamageObject;
    // The delay counts from the start of the phase, vanish included: with a vanish of 0.3 seconds
    // and timeCreate 0.5, the object comes 0.2 seconds after the vanish ends. The record is
    // captured by value, so the delayed call does not lean on the phase table.
    Invoke([this, damage] { SpawnProjectile(damage); }, damage.timeCreate);
}

void TeleportSkillControl::SpawnProjectile(const Projectile& p) {
    BaseCharacter* o = owner.get();
    if (!o || p.prefab.empty()) return;
    eng::Transform* t = skills::Spawn(*o, p.prefab, p.offset, o->GetOpDirection());
    if (!t) return;
    // Objects that do not end by themselves are kept here for OnDestroy to remove.
    if (!p.isAutoDestroy) mBulletList.emplace_back(t);
    skills::Start(*o, t);
}

void TeleportSkillControl::OnAnimComplete(const std::string& name) {
    BaseCharacter* o = owner.get();
    if (!o || mPhaseIndex < 0 || mPhaseIndex >= static_cast<int>(TeleportPhases.size())) return;
    const TeleportSkillPhase& phase = TeleportPhases[mPhaseIndex];
    int id = eng::StringHash(name);
    // The vanish played is over (also a prepare animation used as the vanish).
    if (id == AnimationIndex::TELEPORT_HIDE || id == AnimationIndex::TELEPORT_PAIN ||
        (!vanish_.empty() && name == vanish_)) {
        // Cleared so that, when PrepareAnim is both the vanish and the phase's animation, its next
        // completion counts as the phase's end.
        vanish_.clear();
        // The way is measured and struck before the move, because HitOnTheWay starts from where
        // the caster's body still is.
        eng::Vector3 target = skills::BesideOpponent(*o, phase.TargetPosition);
        if (phase.HitWhenTeleport) HitOnTheWay(*o, target);
        skills::TeleportBeside(*o, phase.TargetPosition, true, nullptr);
        o->PlayAnimation(phase.SkillAnimation, false, false);
        return;
    }
    if (name == phase.SkillAnimation) StartPhase(++mPhaseIndex);
}

// With the body's centre at x 2 and the target at x 8, the box is centred on x 5 and 6 wide. The
// cast has no length, so it finds what lies inside the box at this moment; the minimum width of
// 0.01 keeps the box from collapsing when the target is straight above or below.
void TeleportSkillControl::HitOnTheWay(BaseCharacter& o, eng::Vector3 target) {
    eng::Collider2D* body = o.bodyCollider();
    if (!body) return;
    eng::Bounds b = body->bounds();
    eng::Vector2 centre{(b.center.x + target.x) / 2, (b.center.y + target.y) / 2};
    // A box spanning the way from the body to the target, as tall as the body.
    eng::Vector2 size{std::max(std::fabs(target.x - b.center.x), 0.01f), b.size.y};
    auto hits =
        eng::Physics2D::BoxCastAll(centre, size, skills::ZAngle(o.transform()), {0, 0}, 0, targetMask);
    for (const auto& h : hits) {
        skills::Contact c = skills::Classify(h, transform());
        if (c.kind == skills::ContactKind::HurtBox) skills::Strike(&o, c.fighter, hitNormal, c.point, 0, 0);
    }
}

// The waits add up: with 0.5, 1 and 0.3 the start sound gives way to the skill sound at 0.5, that
// one stops at 1.5 and the final sound plays at 1.8. The audio handle is asked for again after
// each wait, as it may be gone by then.
eng::Routine TeleportSkillControl::SoundRoutine() {
    BaseCharacter* o = owner.get();
    eng::Ref<AudioHandle> audio = o ? o->audioHandle.get() : nullptr;
    if (AudioHandle* a = audio.get()) a->PlaySound(SoundIndex::HIT_START_SKILL);
    co_await eng::WaitForSeconds(timeToStartSound);
    if (AudioHandle* a = audio.get()) {
        a->StopSound(SoundIndex::HIT_START_SKILL);
        a->PlaySound(SoundIndex::HIT_SKILL);
    }
    co_await eng::WaitForSeconds(timeToLoopSound);
    if (AudioHandle* a = audio.get()) a->StopSound(SoundIndex::HIT_SKILL);
    co_await eng::WaitForSeconds(timeToEndSound);
    if (AudioHandle* a = audio.get()) a->PlaySound(SoundIndex::HIT_SKILL_FINAL);
}

void TeleportSkillControl::OnDestroy() {
    // Both callbacks capture this controller, so they are unhooked before the rest is undone. A
    // prepareListener_ of 0 means none was added.
    completion_.Clear();
    eng::SkeletonAnimation* sk = skeletonAnimation.get();
    if (sk && prepareListener_ && sk->state()) sk->state()->RemoveListener(prepareListener_);
    skills::DestroyKept(mBulletList);
    BaseCharacter* o = owner.get();
    skills::CasterColliderOn(o);
    // The 1.2 speed goes with the skill: the animator's own speed again (0 while it is stopped).
    if (TSBaseAnimator* a = o ? o->Animator() : nullptr) a->SetPlaySpeed(a->playSpeed());
}

void TeleportSkillControl::Serialize(eng::Archive& ar) {
    ar("bulletHit", bulletHit);
    ar("timeToStartSound", timeToStartSound);
    ar("timeToLoopSound", timeToLoopSound);
    ar("timeToEndSound", timeToEndSound);
    ar("PrepareAnim", PrepareAnim);
    ar("isPain", isPain);
    ar("isGaleStep", isGaleStep);
    ar("isBulletHit", isBulletHit);
    ar("TeleportPhases", TeleportPhases);
}

KORVANE_COMPONENT(TeleportSkillControl);
