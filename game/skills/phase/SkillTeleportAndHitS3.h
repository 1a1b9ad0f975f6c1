// The caster winds up; in the wind-up's last `minusSec` its hit box must land a broken hit (the
// first thing it meets decides). On a miss the ultimate ends there; otherwise the box takes its
// strike size, the caster reappears beside the opponent and strikes (and optionally plays a third
// phase), and the strike hands over to the finishing object once.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class BoxCollider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillTeleportAndHitS3 : public BaseSkill {
public:
    Projectile explosionHitHard;
    std::string animPhase01, animPhase02, animPhase03;
    eng::Vector3 targetPosTele;
    float minusSec = 0;
    float offsetX = 0, offsetY = 0, sizeX = 0, sizeY = 0;  // the strike's hit box
    bool isPlayPhase03 = false;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::BoxCollider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    HitData* hitBroken = nullptr;
    bool isHit = false, isOneHit = false, isBroken = false, isMiss = true;
    eng::Vector2 offsetBoxCollider, sizetBoxCollider;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
};
