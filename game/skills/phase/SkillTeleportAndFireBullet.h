// The caster winds up, reappears beside the opponent and strikes (its hit box gives the opponent
// in play one broken hit and hands over to the finishing object), then two clones of the caster
// appear either side of it and play their own strikes before the ultimate ends. Rewrites the
// level's ultimate kind: Nova during the wind-up, KiWave from the clones on.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillTeleportAndFireBullet : public BaseSkill {
public:
    std::string cloneShadow01, cloneShadow02;  // clone templates (each with a skill object)
    Projectile explosionHitHard;
    std::string AnimPhase01, AnimPhase02;
    float minusSec = 0, plusSec = 0;
    eng::Vector3 targetPosTele;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    HitData* hitBroken = nullptr;
    bool isHit = false, isOneHit = false;
    eng::Vector3 newScale{20, 20, 20};

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
    void MakeClones(BaseCharacter& o);
};
