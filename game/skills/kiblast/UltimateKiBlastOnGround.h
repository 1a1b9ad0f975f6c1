// A shot that dives at a random point on the ground near the opponent and, on reaching the
// ground line y = 0, starts its hit area there. It has no hit test and no life time of its own.
#pragma once
#include <string>

#include "skills/BaseSkill.h"

class UltimateKiBlastOnGround : public BaseSkill {
public:
    std::string HitPrefab;  // a DelayMultiHitSkill template
    float moveSpeed = 500;
    float randomRange = 5;  // half width of the spread around the opponent's x
    eng::Vector3 moveDirection;

    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};
