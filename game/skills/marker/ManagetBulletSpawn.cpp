// The volley after the scythe or shuriken marker.
#include "skills/marker/ManagetBulletSpawn.h"

#include "battle/data/CharacterInfo.h"
#include "battle/fighter/BaseCharacter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/marker/Markers.h"
#include "skills/phase/PhaseSteps.h"

// Polls the newest scythe or shuriken marker until its hit flag is up, then runs the volley once
// as a coroutine. SpawnBullet times the shots and ends the ultimate after the last wait, while
// Make creates, places and starts each one. The start also marks the power level's ultimate as
// KiWave and switches the caster's collider off.
void ManagetBulletSpawn::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    if (CharacterInfo* lv = o ? o->currentPowerData() : nullptr)
        lv->ultimateMoveData.SkillType = UltimateMoveData::UltimateSKillType::KiWave;
    skills::CasterColliderOff(o);
}

void ManagetBulletSpawn::Update() {
    if (!IsStarted() || !owner || !isShurikenHit) return;
    bool hit = isScytheHit ? BulletMoveToSealed::I && BulletMoveToSealed::I->IsScytheHit()
                           : BulletSpawnOtherShuriken::I && BulletSpawnOtherShuriken::I->IsShurikenHit();
    if (!hit) return;
    // Cleared before the coroutine starts, so that the next Update cannot begin a second volley.
    isShurikenHit = false;
    StartCoroutine(SpawnBullet());
}

void ManagetBulletSpawn::Make(size_t entry, eng::Vector3 at) {
    BaseCharacter* o = owner.get();
    if (!o) return;
    if (entry >= bullet.size() || bullet[entry].prefab.empty()) {
        static bool logged = false;  // missing content: skipped (R22)
        if (!logged) eng::log::Error("volley has no projectile ", entry);
        logged = true;
        return;
    }
    // Made through the spawner but keeping the template's own turn.
    eng::Transform* t = skills::Spawn(*o, bullet[entry].prefab, {}, {0, 0});
    if (!t) return;
    // The position must be set before the start, because a projectile may read it there, as
    // UltimateKiBlastOnGround does to take its aim.
    t->SetPosition(at);
    skills::Start(*o, t);
}

eng::Routine ManagetBulletSpawn::SpawnBullet() {
    if (BaseCharacter* o = owner.get()) o->PlayAnimation(animCharPhase02, false, false);
    co_await eng::WaitForSeconds(timeToSpawn);
    if (isScytheHit) {
        BaseCharacter* o = owner.get();
        if (BaseCharacter* f = o ? o->Opponent() : nullptr) Make(0, skills::BodyCentre(f) + V3SpawnCenter);
        co_await eng::WaitForSeconds(timeToDestroy);
    } else {
        // Entry i goes with offset i; a missing entry is skipped but its wait still runs. With
        // timeToSpawn 0.5 the shots come 0.5, 1, 1.5 and 2 s after the coroutine begins.
        for (size_t i = 0; i < 4; ++i) {
            // Owner and opponent are fetched anew after every wait: either may be gone, and each
            // shot is placed by where the opponent stands now.
            BaseCharacter* o = owner.get();
            if (BaseCharacter* f = o ? o->Opponent() : nullptr) {
                eng::Vector3 e = f->transform()->position();
                bool left = o->transform()->position().x < e.x;
                // With the caster on the left and the opponent at x 30, entries 0 and 1 appear at
                // x 50, then 2 and 3 at x 10.
                Make(i, e + (left ? V3SpawnPosRight[i] : V3SpawnPosLeft[i]));
            }
            co_await eng::WaitForSeconds(i < 3 ? timeToSpawn : timeToDestroy);
        }
    }
    skills::SkillEnd(*this);
}

void ManagetBulletSpawn::Serialize(eng::Archive& ar) {
    ar("bullet", bullet);
    ar("animCharPhase02", animCharPhase02);
    ar("timeToSpawn", timeToSpawn);
    ar("timeToDestroy", timeToDestroy);
    ar("isScytheHit", isScytheHit);
}

KORVANE_COMPONENT(ManagetBulletSpawn);
