// A fire drop: it appears at a random x near the opponent (in the opponent's facing frame),
// falls along its own down axis and, below the ground height, plays its finishing animation and
// creates its explosion, then goes when the animation ends. It never ends the ultimate.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "skills/BaseSkill.h"

namespace eng {
class SkeletonAnimation;
}

class SkillRainFire : public BaseSkill {
public:
    Projectile ExplosionHit;
    std::string animFinish;
    float moveSpeed = 0;
    float mGroundYPos = 5;
    eng::Vector2 V2MinMaxSpawnPos;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    bool isMove = true;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine Finish();
};
