// The strike after the marker: wind-up, teleport, one of three ways on.
#include "skills/marker/SkillFireBulletAndTeleport.h"

#include "battle/data/CharacterInfo.h"
#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/marker/BulletMoveTeleportIce.h"
#include "skills/marker/BulletTrapWaveTeleport.h"
#include "skills/marker/Markers.h"
#include "skills/phase/PhaseSteps.h"

namespace {
// Waits for the hit of the marker kind chosen by the template's flags, then runs the caster's
// strike as one coroutine: wind-up, teleport and one of three endings picked by isEndPhase02 and
// isSpawnBullet. It also writes state that outlives the skill object: the power level's SkillType,
// the push of its ULTIMATE_MOVE_2 hit, and the static isHitOneTime that the ice markers read. The
// initialiser here registers that static's reset.
const bool kRegistered =
    (skill_statics::Register([] { SkillFireBulletAndTeleport::isHitOneTime = false; }), true);
}

void SkillFireBulletAndTeleport::Awake() {
    (void)kRegistered;
    thisTrans = transform();
}

void SkillFireBulletAndTeleport::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    // A skeleton set on the template is kept, otherwise the caster's is used; its track times the
    // waits of PlayAnim.
    if (!skeletonAnimation) skeletonAnimation = skills::CasterSkeleton(o);
    // Ice markers stop testing while this is up, so a value left by an earlier ultimate would keep
    // them from hitting.
    isHitOneTime = false;
    // The three-phase ending leaves 300 in the shared definition, so every start sets the push
    // back to 0.
    SetBrokenPush(0);
    SetKind(static_cast<int>(UltimateMoveData::UltimateSKillType::KiWave));
    skills::CasterColliderOff(o);
}

void SkillFireBulletAndTeleport::SetKind(int kind) {
    if (BaseCharacter* o = owner.get())
        if (CharacterInfo* lv = o->currentPowerData())
            lv->ultimateMoveData.SkillType = static_cast<UltimateMoveData::UltimateSKillType>(kind);
}

void SkillFireBulletAndTeleport::SetBrokenPush(float x) {
    // Written into the level's shared definition: later broken hits of the battle push so too.
    if (HitData* h = skills::FetchHit(owner.get(), HitDataIndexName::ULTIMATE_MOVE_2)) h->pushVector.x = x;
}

bool SkillFireBulletAndTeleport::MarkerHit() const {
    // The order decides when several flags are set: trap before ice, ice before wind, wind before
    // fire. With none set the kunai is asked.
    if (isTrapWave) return BulletTrapWaveTeleport::I && BulletTrapWaveTeleport::I->IsTrapHit();
    // The instance only has to exist; the flag is shared, so a hit by an older ice marker counts
    // as well.
    if (isBulletIce) return BulletMoveTeleportIce::I && BulletMoveTeleportIce::IsIceHit;
    if (isBulletWind) return BulletMoveTeleportGale::I && BulletMoveTeleportGale::I->IsBulletWindHit();
    if (isShurikenFire) return BulletMoveTeleportBlaze::I && BulletMoveTeleportBlaze::I->IsShurienFireHit();
    return BulletMoveTeleportKunai::I && BulletMoveTeleportKunai::I->IsKunaiHit();
}

void SkillFireBulletAndTeleport::Update() {
    if (!IsStarted() || !owner || !isBulletHit || !MarkerHit()) return;
    isBulletHit = false;
    // The shared ice hit is used up here, so that it cannot set off a later strike. With
    // isTrapWave set, the trap was asked instead and the flag is left alone.
    if (isBulletIce && !isTrapWave) BulletMoveTeleportIce::IsIceHit = false;
    StartCoroutine(PlayAnim());
}

eng::Routine SkillFireBulletAndTeleport::PlayAnim() {
    using Kind = UltimateMoveData::UltimateSKillType;
    SetKind(static_cast<int>(Kind::Nova));
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animPhase01, false, false);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get(), 0, plusSecPhase01));
    BaseCharacter* o = owner.get();
    // The caster may have gone during the wait, so it is fetched again before it is used.
    if (!o) co_return;
    o->PlayAnimation(animPhase02, false, false);
    skills::TeleportBeside(*o, targetPosTele01, false, transform());
    // Read after phase two's animation was started, so that t measures that animation; all three
    // endings build their waits on it.
    float t = skills::TrackEnd(skeletonAnimation.get());
    auto finish = [this](const Projectile& p) {
        if (BaseCharacter* c = owner.get()) skills::FinishingSpawn(*c, p.prefab, p.offset, transform());
    };
    if (isEndPhase02 && isSpawnBullet) {
        finish(explosionHitNormal);
        // The hard explosion comes minusSec before the animation's end: with t 2 and minusSec 0.5
        // it appears at 1.5 s, and the wait after it covers the last 0.5 s.
        co_await eng::WaitForSeconds(t - minusSec);
        SetKind(static_cast<int>(Kind::KiWave));
        finish(explosionHitHard);
        co_await eng::WaitForSeconds(minusSec);
        skills::CasterColliderOn(owner.get());
        co_await eng::WaitForSeconds(0);
        co_return;  // what it made ends the ultimate
    }
    if (isEndPhase02) {
        finish(explosionHitHard);
        co_await eng::WaitForSeconds(t);
        skills::SkillEnd(*this);
        co_return;
    }
    // Set before the explosion is made, so the push is already in the shared definition for any
    // broken hit that follows.
    SetBrokenPush(300);
    finish(explosionHitNormal);
    // Here the phase is lengthened: with t 2 and plusSec 0.5, phase three starts after 2.5 s.
    co_await eng::WaitForSeconds(t + plusSec);
    o = owner.get();
    if (!o) co_return;
    o->PlayAnimation(animPhase03, false, false);
    skills::TeleportBeside(*o, targetPosTele02, false, transform());
    finish(explosionHitHard);
    co_await eng::WaitForSeconds(skills::PhaseWait(skeletonAnimation.get()));
    skills::SkillEnd(*this);
}

void SkillFireBulletAndTeleport::Serialize(eng::Archive& ar) {
    ar("explosionHitNormal", explosionHitNormal);
    ar("explosionHitHard", explosionHitHard);
    ar("animPhase01", animPhase01);
    ar("animPhase02", animPhase02);
    ar("animPhase03", animPhase03);
    ar("plusSecPhase01", plusSecPhase01);
    ar("plusSec", plusSec);
    ar("minusSec", minusSec);
    ar("isEndPhase02", isEndPhase02);
    ar("isSpawnBullet", isSpawnBullet);
    ar("isTrapWave", isTrapWave);
    ar("isBulletIce", isBulletIce);
    ar("isBulletWind", isBulletWind);
    ar("isShurikenFire", isShurikenFire);
    ar("targetPosTele01", targetPosTele01);
    ar("targetPosTele02", targetPosTele02);
    ar("skeletonAnimation", skeletonAnimation);
}

KORVANE_COMPONENT(SkillFireBulletAndTeleport);
