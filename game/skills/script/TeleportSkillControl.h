// A scripted ultimate of teleport phases: each phase may first vanish (its end places the caster
// beside the opponent, hitting every hurt box on the way when the phase says so), then plays its
// animation with its damage object at a set time; a phase's animation ending starts the next.
// Optionally a mark is fixed to the opponent once and the caster's animations run 1.2 times as
// fast. No message: the ultimate ends at its own time. When the controller goes the caster is
// hittable again and its animation speed is what its animator says again.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/AnimHook.h"
#include "skills/BaseSkill.h"

namespace eng {
class SkeletonAnimation;
}

struct TeleportSkillPhase {
    std::string SkillAnimation;
    eng::Vector3 TargetPosition;  // beside the opponent, x towards the caster's far side
    Projectile DamageObject;
    bool NeedTeleportIn = false;
    bool HitWhenTeleport = false;
    void Serialize(eng::Archive& ar);
};

class TeleportSkillControl : public BaseSkill {
public:
    std::string bulletHit;  // the mark fixed to the opponent
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    float timeToStartSound = 0, timeToLoopSound = 0, timeToEndSound = 0;
    std::string PrepareAnim;
    bool isPain = false, isGaleStep = false, isBulletHit = false;
    std::vector<TeleportSkillPhase> TeleportPhases;

    eng::Ref<eng::Transform> currentBulletHit;
    bool isSpawnOneHit = true;
    int mPhaseIndex = 0;
    HitData* hitNormal = nullptr;
    std::vector<eng::Ref<eng::Transform>> mBulletList;

    void StartSkill(BaseCharacter* owner) override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void StartPhase(int i);
    void OnAnimComplete(const std::string& name);
    void HitOnTheWay(BaseCharacter& o, eng::Vector3 target);
    void SpawnProjectile(const Projectile& p);
    void SetTimeScale();
    eng::Routine SoundRoutine();

    skills::AnimCompleteHook completion_;
    int prepareListener_ = 0;
    std::string vanish_;  // the vanish animation played last
};
