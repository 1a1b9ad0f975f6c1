// The illusion plays its own animation and near its end tries one broken hit with its hit box
// (the first thing it meets decides). On a miss the ultimate ends there; otherwise four clones of
// the caster come one after another on alternating sides of the opponent, each after the last
// has played out, and then the ultimate ends.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng
class SkillCloneShadow;

class SkillIllusion : public BaseSkill {
public:
    std::vector<std::string> cloneShadow;  // clone templates, entries 0 to 3 used
    float distanceSpawnShadow = 0;
    float minusSec = 0, plusSec = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // its own
    HitData* hitBroken = nullptr;
    bool isHit = false, isBroken = false, isMiss = true;
    eng::Ref<SkillCloneShadow> currentShadow;
    eng::Vector3 V3EnemyPos;
    eng::Vector3 V3NewScale{20, 20, 20};                 // the caster left of the opponent
    eng::Vector3 V3NewScaleFlipHorizontal{-20, 20, 20};  // and right of it

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
    // Clone k beside the opponent; its whole animation length (0 when it cannot be made).
    float MakeClone(BaseCharacter& o, int k);
};
