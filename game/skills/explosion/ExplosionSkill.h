// An explosion: a blast area that, a set time after its start, casts a circle once (its radius
// is the collider's whole world width, so content sizes the collider to half the blast) and
// hits every fighter inside with the owner's hard hit; a ki blast inside is cancelled, a ki beam
// inside ends the owner's ultimate instead. It lingers until its destroy time. It never ends the
// ultimate on its own.
#pragma once
#include "skills/BaseSkill.h"

namespace eng {
class CircleCollider2D;
}

class ExplosionSkill : public BaseSkill {
public:
    float checkHitTime = 1;  // seconds after the start of the one check
    float PlayBackTime = 1;  // particle simulation speed
    float DestroyTime = 5;   // seconds after the start
    HitData* hitData = nullptr;
    bool checkHit = true;
    float currentTime = 0;
    eng::Ref<eng::CircleCollider2D> collider2D;

    // The radius the check casts with: the collider's whole world width.
    float HitRadius() const;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck();
};
