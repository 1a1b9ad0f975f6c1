// The orb marker's follow-up: once the orb has hit, the caster dashes at the opponent carrying
// the object's hit box; at contact the finishing object comes and the opponent is drawn beside
// the caster, then lifted and held in the air for 2 s (released also when the skill is gone
// by then). Reaching the screen edge ends the ultimate.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillJump : public BaseSkill {
public:
    Projectile explosionHitHard;
    std::string animPhase01, animPhase02;
    float moveSpeed = 0, speed = 0, minusSec = 0, posHitX = 0, posHitY = 0, timeToStartRun = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    bool isOrbFire = false, isRunOneTime = true, isRuning = false, isOneHit = true, isPointFlollow = false,
         isPushHeight = false, isAirMovement = true, isUp = true, isOneTimeRun = true;
    eng::Vector2 moveDirection, newPos;
    eng::Vector3 hitPos;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine DaskOnEnemy();
    eng::Routine PlayAnimFinish();
    void Moving(BaseCharacter& o);
    void TargetFollow(BaseCharacter& o);
    void OnAirMovement(BaseCharacter& f);
};
