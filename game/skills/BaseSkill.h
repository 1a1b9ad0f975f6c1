// Base of every skill object (controllers, projectiles, hit areas): the owner fighter, the
// layers its casts look at, the id of the ultimate it belongs to, and the end-of-skill message
// to the owner's ultimate state.
#pragma once
#include <cstdint>

#include "battle/data/HitData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BaseCharacter;

class BaseSkill : public eng::Behaviour {
public:
    uint32_t targetMask = 0;
    int skillId = 0;
    eng::Ref<BaseCharacter> owner;

    bool IsStarted() const { return isStarted_; }
    void SetIsStarted(bool v) { isStarted_ = v; }

    // Virtual operations, in slot order (the activation hook first).
    void OnEnable() override;
    virtual void StartSkill(BaseCharacter* owner);
    virtual void SetHitDataIndex(HitDataIndexName hitNormalIndex, HitDataIndexName hitHardIndex) {
        (void)hitNormalIndex, (void)hitHardIndex;
    }
    virtual void OwnerPushSpeed(float speed) { (void)speed; }
    virtual void OppenentPushSpeed(float speed) { (void)speed; }
    virtual bool CanHitOppenent() { return false; }
    virtual void GetDestroy() {}

    void ForceOwner(BaseCharacter* newOwner);

protected:
    // Sent only while the owner lives and runs its ultimate state; otherwise nothing.
    void SendEndSkill(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);

private:
    bool isStarted_ = false;
};
