// The caster winds up, then dashes (its dash looping) carrying the object's hit box: the first
// hurt box stops it, the opponent in play takes a broken hit, the finishing object comes and the
// caster plays its finish. Reaching the screen edge ends the ultimate (a plain end).
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillDashAndHit : public BaseSkill {
public:
    Projectile explosionHitHard;
    std::string animPhase01, animPhase02, animPhase03;  // wind-up, dash (looped), finish
    float moveSpeed = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    HitData* hitBroken = nullptr;
    bool isOneHit = true, isRuning = false;
    eng::Vector2 V2MoveDirection;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
    eng::Routine PlayAnimFinish();
    void Moving(BaseCharacter& o);
};
