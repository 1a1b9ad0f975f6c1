// A circle that grows to `targetRadius` over `targetTime`: two spaced normal hits on a fighter
// standing in it, then one hard hit; blasts inside vanish, a ki beam ends the owner's ultimate.
// Once grown it keeps asking the ultimate state to end.
#pragma once
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class CircleCollider2D;
}

class KillSelf : public BaseSkill {
public:
    float targetRadius = 20;
    float targetTime = 1;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    eng::Ref<eng::CircleCollider2D> hitCollider;
    float colliderTime = 0;
    bool isEndSkill = false;
    skills::HitBook hits;  // the per-target hitTime / lastHitTime maps

    // The cast radius now (what a growing visual follows).
    float CurrentRadius() const;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck();
};
