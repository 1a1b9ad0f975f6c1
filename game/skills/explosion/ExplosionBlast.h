// A travelling charge that ends in its explosion object. Falling mode (RandomXPos): it drops from
// a random x above the opponent and goes off after a fixed time wherever it is, with the owner's
// skill-hit sound, touching nothing on the way. Curve mode (RandomYPos with isMoveBezier): it
// follows a quadratic curve from where it started, bent above or below the fighters' midpoint,
// to the opponent's body (taken anew every frame). Straight mode (optionally at a random
// height): it flies along its right axis. Curving and straight charges explode on every hurt
// box they touch and otherwise fly on until their spawner removes them.
#pragma once
#include "battle/data/SpawnRecords.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
}

class ExplosionBlast : public BaseSkill {
public:
    Projectile ExplosionHit;  // its template and offset
    float moveSpeed = 500;
    float moveBezierSpeed = 0;       // curve parameter per second
    float MaxXPos = 0, MinXPos = 0;  // falling start x, in the opponent's frame
    float MaxYPos = 0, MinYPos = 0;  // random start height, in the owner's frame
    float minMoveBezierY = 0, maxMoveBezierY = 0;
    float timeToDestroy = 0;  // falling mode: seconds to the explosion
    bool RandomXPos = false;
    bool RandomYPos = false;
    bool isMoveBezier = false;

    float tParam = 0;
    eng::Vector2 V2Pos0, V2Pos1, V2Pos2;
    eng::Ref<eng::Collider2D> collider2D;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

    // Creates the explosion at the charge and removes the charge.
    void Explode();

private:
    eng::Routine TimedExplosion(float wait);
    void HitCheck();
};
