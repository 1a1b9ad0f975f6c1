// A star that flies at the opponent (or level, with DirectionOPP false) and bursts into its
// follow-up object (created directly, x20, started with the owner) at its first real contact
// (the fighter there takes the normal ultimate hit) or on reaching the ground. A ki blast it
// meets is cancelled; a ki beam ends the ultimate and the star. It goes after `DestroyTime`, or
// 5 s after leaving the screen.
#pragma once
#include <string>

#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
}

class StarDustSkill : public BaseSkill {
public:
    float moveSpeed = 1;
    eng::Vector3 targetOffset;
    std::string HitSkill;  // the burst template
    float DestroyTime = 5;
    bool DirectionOPP = true;

    bool isOneHit = false;
    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    eng::Vector3 moveDirection;
    bool isEndSkill = false;
    eng::Ref<eng::Collider2D> hitCollider;
    float currentSpeed = 0;
    float currentTime = 0;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

    // Hits `fighter` (if any) at `position`, creates the burst there and removes the star. Once.
    void Burst(eng::Vector3 position, BaseCharacter* fighter);

private:
    void Move();
    void HitCheck();
    bool offScreenNoted_ = false;  // its delayed removal is asked for once
};
