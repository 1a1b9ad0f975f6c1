// A ghost that flies straight through the opponent, giving the hard ultimate hit in every frame
// of contact; a ki blast it meets is cancelled and a ki beam only sparks on it. Once it has left
// the screen it goes and ends the ultimate.
#pragma once
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
}

class GhostSkill : public BaseSkill {
public:
    float moveSpeed = 1;
    eng::Vector3 targetOffset;

    HitData* hitData = nullptr;
    eng::Vector3 moveDirection;
    bool isEndSkill = false;
    eng::Ref<eng::Collider2D> hitCollider;
    float currentSpeed = 0;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck();
};
