// The normal-skill ki shot: flies along its right axis, looks ahead over the step it is about to
// take (so it never passes through a thin hurt box), and vanishes at its first contact: another
// blast vanishes with it; a fighter takes the power level's NORMAL_MOVE hit.
#pragma once
#include "skills/BaseSkill.h"

class KiBlast : public BaseSkill {
public:
    float moveSpeed = 500;  // world units per second
    float lifeTime = 5;     // seconds from the start
    HitData* hitData = nullptr;

    void StartSkill(BaseCharacter* owner) override;
    void GetDestroy() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    // True when the shot met something (and removed itself).
    bool CheckHit(eng::Vector2 step);
};
