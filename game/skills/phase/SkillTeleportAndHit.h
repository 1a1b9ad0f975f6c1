// The caster winds up, reappears beside the opponent and strikes: the object's hit box, moved
// with the caster, gives the opponent in play one broken hit and hands over to its finishing
// object at the first hurt box it meets. Unhittable until the strike ends.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillTeleportAndHit : public BaseSkill {
public:
    Projectile explosionHitHard;  // its prefab and offset
    std::string animPhase01, animPhase02;
    eng::Vector3 targetPosTele;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    HitData* hitBroken = nullptr;
    bool isHit = false, isOneHit = true;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
};
