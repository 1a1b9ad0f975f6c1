// Base of every skill object (controllers, projectiles, hit areas): the owner fighter, the
// layers its casts look at, the id of the ultimate it belongs to, the virtual slots the fighter
// states and other skill objects call, and the end-of-skill message to the owner's ultimate
// state. Skill objects are made and started by a spawner (skills/SkillSpawn.h); the shared hit
// rules are in skills/SkillCommon.h.
#pragma once
#include <cstdint>

#include "battle/data/HitData.h"
#include "battle/data/ReloadStateParam.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BaseCharacter;

// Collider tags through which skill objects meet one another.
inline constexpr const char* kKiBlastTag = "KI_BLAST";
inline constexpr const char* kKiBeamTag = "KI_BEAM";

class BaseSkill : public eng::Behaviour {
public:
    uint32_t targetMask = 0;
    int skillId = 0;
    eng::Ref<BaseCharacter> owner;

    bool IsStarted() const { return isStarted_; }
    void SetIsStarted(bool v) { isStarted_ = v; }

    // Virtual operations, in slot order (the activation hook first).
    void OnEnable() override;
    // Every override calls this first: owner, target mask (own layer | owner's opMask), started
    // flag, and the skill id of the ultimate the owner is running.
    virtual void StartSkill(BaseCharacter* owner);
    virtual void SetHitDataIndex(HitDataIndexName hitNormalIndex, HitDataIndexName hitHardIndex) {
        (void)hitNormalIndex, (void)hitHardIndex;
    }
    virtual void OwnerPushSpeed(float speed) { (void)speed; }
    virtual void OppenentPushSpeed(float speed) { (void)speed; }
    virtual bool CanHitOppenent() { return false; }
    virtual void GetDestroy() {}

    // Sets the owner only (no mask, no id, no start): a spawner's delayed start does this first.
    void ForceOwner(BaseCharacter* newOwner);

    // The end-of-skill message: sent only while the owner lives and runs its ultimate state;
    // otherwise nothing. Families use the named forms below.
    void SendEndSkill(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);
    void SendPlainEnd() { SendEndSkill(true, false, false); }     // the skill has run its course
    void SendMiss() { SendEndSkill(true, false, true); }          // a carried strike missed
    void SendLostBeam() { SendEndSkill(true, true, true); }       // a beam pushed back to its origin
    void SendClash() { SendEndSkill(false, true, false); }        // a beam clash begins
    // True while a message would be delivered (owner alive and in the ultimate state).
    bool OwnerInUltimate() const;

private:
    bool isStarted_ = false;
};
