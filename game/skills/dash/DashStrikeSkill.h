// What the four dash-and-strike controllers share: the caster's three animations, the contact
// ray towards the opponent while dashing, the first hit and the test that the touched fighter
// reels, the damage entries at their delays after contact (spawned with the controller's hit
// definitions, or dealt directly when an entry has no template), the objects kept until the
// controller goes, the animator completion hook, and the miss (its message, then no more
// dashing). Each controller says how it starts, what a dash frame without contact moves, what
// contact starts, how the strike ends and how a miss and a direct hit look.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "skills/AnimHook.h"
#include "skills/BaseSkill.h"

namespace eng {
class Transform;
}

class DashStrikeSkill : public BaseSkill {
public:
    // Content.
    std::string PrepareAnim, DashAnim, SkillAnim;  // empty: none
    float DetectOffset = 0;                        // contact ray length
    float DashSpeed = 250;
    float DashTime = -1;  // <= 0: no limit
    float amplitudeNormalHit = 0, durationNormalHit = 0, amplitudeBigHit = 0, durationBigHit = 0;
    bool BrokenAtFirst = true;
    Projectile DamageObject;
    std::vector<Projectile> AdditionNormalDamageObject;

    // Internal.
    float mTimer = 0;  // seconds dashing
    HitData* hitNormal = nullptr;
    HitData* hitHard = nullptr;
    int currentStep = -1;  // -1 prepare, 0 dashing, 1 striking
    eng::Vector3 moveDirection;
    std::vector<eng::Ref<eng::Transform>> bulletList;
    eng::Vector3 contactPoint;
    eng::Ref<BaseCharacter> hitCharacter;
    bool isMissed = false;  // a miss ends the dash for good

    void StartSkill(BaseCharacter* owner) override;
    void SetHitDataIndex(HitDataIndexName hitNormalIndex, HitDataIndexName hitHardIndex) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

    // The spawn protocol with the owner's current direction to the opponent and the controller's
    // hit definitions; kept when the record is not auto-destroyed.
    BaseSkill* SpawnProjectile(const Projectile& bullet);
    // The failure: the message that makes the caster take its own lose hit.
    virtual void OnMiss();

protected:
    // The controller's own start (collider, step, first animation), after the shared one.
    virtual void Begin() = 0;
    // A dash frame without contact; by default the caster runs on.
    virtual void MoveWithoutContact(BaseCharacter& o, float dt);
    // Contact with a reeling fighter: the step and animation of the strike.
    virtual void OnContact() = 0;
    // Every frame of step 1.
    virtual void Striking(BaseCharacter& o) = 0;
    virtual void OnAnimComplete(const std::string& name) = 0;
    // A damage entry without a template: the direct hard (main entry) or normal hit.
    virtual void DirectHit(BaseCharacter& target, bool hard);

    void HookCompletion();
    void Play(const std::string& anim, bool loop);
    // With a prepare animation: step -1, the animation once and its completion hooked; without:
    // straight to step 0 in DashAnim's loop.
    void StartWindUp();
    // True (and step 0) for the completion of the prepare animation during step -1.
    bool EndWindUp(const std::string& name);

    skills::AnimCompleteHook completion_;

private:
    void Dashing(BaseCharacter& o);
    void Damage(const Projectile& entry, bool hard);
    HitDataIndexName normalIndex_ = HitDataIndexName::ULTIMATE_MOVE_1;
    HitDataIndexName hardIndex_ = HitDataIndexName::ULTIMATE_MOVE_0;
};
