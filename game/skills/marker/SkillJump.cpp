// Dash after the orb, draw, lift and air hold.
#include "skills/marker/SkillJump.h"

#include <algorithm>

#include "battle/data/CharacterInfo.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/marker/Markers.h"
#include "skills/phase/PhaseSteps.h"

namespace {
// Runs a dash strike from a per-frame Update and two timed routines that pass control through bool
// flags. Update waits for the orb's hit, then starts DaskOnEnemy, which switches the dash on after
// its delay. Moving steps the dash until the first hurt box, which stops it, starts PlayAnimFinish
// and lets TargetFollow pull the opponent in. PlayAnimFinish later turns the pull into a lift and
// closes the skill. StartSkill does not reset the flags, so an instance serves one run.
void SetKind(BaseCharacter* o, UltimateMoveData::UltimateSKillType kind) {
    if (CharacterInfo* lv = o ? o->currentPowerData() : nullptr) lv->ultimateMoveData.SkillType = kind;
}
}  // namespace

void SkillJump::Awake() {
    thisTrans = transform();
    collider2D = GetComponent<eng::Collider2D>();
}

void SkillJump::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    SetKind(o, UltimateMoveData::UltimateSKillType::KiWave);
    skills::CasterColliderOff(o);
    moveDirection = o ? o->GetOpDirection() : eng::Vector2{};
}

void SkillJump::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !IsStarted()) return;
    if (!isOrbFire) {
        // Latched, since the orb instance may be gone in later frames; the dash logic starts a
        // frame after the hit at the earliest.
        isOrbFire = BulletMoveDashOrbS3::I && BulletMoveDashOrbS3::I->IsOrbFireHit();
        return;
    }
    // The newest orb's flag, also once that orb has gone.
    if (isRunOneTime && BulletMoveDashOrbS3::LastFlag()) {
        StartCoroutine(DaskOnEnemy());
        isRunOneTime = false;
    }
    if (isRuning) Moving(*o);
    // Moving can end the skill, so the pull is skipped once the object is destroyed.
    if (!IsDestroyed()) TargetFollow(*o);
}

eng::Routine SkillJump::DaskOnEnemy() {
    co_await eng::WaitForSeconds(timeToStartRun);
    BaseCharacter* o = owner.get();
    SetKind(o, UltimateMoveData::UltimateSKillType::Nova);
    if (o) o->PlayAnimation(animPhase01, true, false);
    isRuning = true;
}

void SkillJump::Moving(BaseCharacter& o) {
    eng::Transform* t = transform();
    std::vector<skills::Contact> met =
        skills::DashStep(*this, o, moveDirection.x, moveSpeed, collider2D.get());
    for (const skills::Contact& c : met) {
        // isOneHit lets a single hurt box through, even when several are met in one step, so one
        // finishing object and one routine are made.
        if (c.kind != skills::ContactKind::HurtBox || !isOneHit) continue;
        isPointFlollow = true;
        isRuning = false;
        if (!IsDestroyed()) StartCoroutine(PlayAnimFinish());
        skills::FinishingSpawn(o, explosionHitHard.prefab, explosionHitHard.offset, t);
        isOneHit = false;
    }
}

void SkillJump::TargetFollow(BaseCharacter& o) {
    BaseCharacter* f = o.Opponent();
    if (!isPointFlollow || !f) return;
    eng::Transform* ft = f->transform();
    if (!isPushHeight) {
        // The goal x is fixed in the first frame of the pull, on the caster's side of the
        // opponent: opponent at 100, caster at 60 and posHitX 30 give 70.
        if (isOneTimeRun) {
            hitPos = ft->position();
            eng::Transform* mine = o.bodyTrans();
            eng::Transform* theirs = f->bodyTrans();
            bool left = mine && theirs && mine->position().x < theirs->position().x;
            newPos = {left ? hitPos.x - posHitX : hitPos.x + posHitX, hitPos.y};
            isOneTimeRun = false;
        }
        newPos.y = ft->position().y;
    } else {
        if (!isUp) return;
        newPos.y = posHitY;
        if (isAirMovement) OnAirMovement(*f);
    }
    // Each frame covers a share k of the remaining way: speed 10 at 0.02 s gives 0.2, so an
    // opponent at 100 drawn to 70 goes to 94, then 89.2. The cap at 1 stops a long frame from
    // overshooting.
    float k = std::min(speed * eng::Time::deltaTime(), 1.f);
    eng::Vector3 p = ft->position();
    ft->SetPosition({p.x + (newPos.x - p.x) * k, p.y + (newPos.y - p.y) * k, 0});
}

void SkillJump::OnAirMovement(BaseCharacter& f) {
    isAirMovement = false;
    if (FighterPhysicController* ph = f.physicHandler.get()) ph->SetIsAirMovement(true);
    // The release is the held fighter's own delayed call: it comes also when this object is gone.
    eng::Ref<SkillJump> self = this;
    // Both objects can be destroyed within the 2 s, so the call holds refs and checks each before
    // use.
    eng::Ref<BaseCharacter> held = &f;
    f.Invoke(
        [self, held] {
            if (SkillJump* s = self.get()) s->isUp = false;
            if (BaseCharacter* h = held.get())
                if (FighterPhysicController* ph = h->physicHandler.get()) ph->SetIsAirMovement(false);
        },
        2);
}

eng::Routine SkillJump::PlayAnimFinish() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase02, false, false);
    // With a track end of 1.5 s and minusSec 0.4 the lift starts after 1.1 s and the skill ends
    // 0.4 s later, at the track end.
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), minusSec));
    isPushHeight = true;
    co_await eng::WaitForSeconds(minusSec);
    skills::SkillEnd(*this);
}

void SkillJump::Serialize(eng::Archive& ar) {
    ar("explosionHitHard", explosionHitHard);
    ar("animPhase01", animPhase01);
    ar("animPhase02", animPhase02);
    ar("moveSpeed", moveSpeed);
    ar("speed", speed);
    ar("minusSec", minusSec);
    ar("posHitX", posHitX);
    ar("posHitY", posHitY);
    ar("timeToStartRun", timeToStartRun);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillJump);
