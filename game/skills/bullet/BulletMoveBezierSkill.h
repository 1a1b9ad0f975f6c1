// Animated bullets. BulletMoveBezierSkill opens with its start and loop animations and a wait,
// then either follows a homing curve to the opponent's body and explodes at its first hurt box
// (curve mode; it goes 1 s later), or homes straight in for a set time and then curves on from
// where it stopped, exploding and going at every hurt box. It delivers no hit itself and has no
// timed removal (its spawner keeps it). BulletMoveAroundEnemySkill only plays the opening: it
// never moves or hits.
#pragma once
#include <deque>
#include <string>

#include "battle/data/SpawnRecords.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class BulletMoveBezierSkill : public BaseSkill {
public:
    std::string StartAnimation, LoopAnimation;
    Projectile ExplosionHit;
    float moveSpeed = 0;        // curve mode: curve parameter per second; otherwise homing speed
    float moveBezierSpeed = 0;  // curve parameter per second after homing
    float timeToAction = 0;
    float timeToMoveBezier = 0;
    float minY = 0, maxY = 0;
    bool isMoveBezier = false;

    float tParam = 0;
    bool isMove = false, isMoveTower = true, isOneHit = false;
    eng::Vector2 V2Pos0, V2Pos1, V2Pos2;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void CurveStep(float dt);
    void HitCheck();
    void Explode();
    // Curve steps due after the homing time: each frame of homing queues one (its due time and
    // that frame's time step), so the curve takes over exactly timeToMoveBezier seconds later.
    struct DueStep {
        float at, dt;
    };
    std::deque<DueStep> due_;
};

class BulletMoveAroundEnemySkill : public BaseSkill {
public:
    std::string StartAnimation, LoopAnimation;
    float moveSpeed = 0;
    float timeToAction = 0;
    int pathResolution = 0;
    float moveDuration = 1;

    bool isMove = false, isOneHit = false;
    eng::Vector2 V2Pos0, V2Pos1, V2Pos2;

    void StartSkill(BaseCharacter* owner) override;
    void Serialize(eng::Archive& ar) override;
};
