// Near the end of the ultimate's own animation the opponent starts sliding towards the caster;
// its first hurt box in the object's hit box takes a broken hit, and once the box has its second
// size the first contact stops the pull, brings the finishing object and the caster's finish.
// No miss of its own: with nobody in the box the pull goes on until the ultimate ends.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class BoxCollider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillPull : public BaseSkill {
public:
    Projectile explosionHitHard;
    std::string animFinish;
    float moveSpeed = 0;
    float minusSec = 0;
    float offsetX = 0, offsetY = 0, sizeX = 0, sizeY = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::BoxCollider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    HitData* hitBroken = nullptr;
    bool isMove = false, isBroken = false, isOneHit = false;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
    eng::Routine PlayAnimFinish();
    void Moving(BaseCharacter& o);
};
