// The ki shot of ultimates and counters: flies along its right axis and scores every collider
// its own box touches in a frame (a normal or a hard hit chosen on the template, with a tunable
// camera shake) before it goes; as a blast it cancels another blast it meets.
#pragma once
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
}

class UltimateKiBlast : public BaseSkill {
public:
    float moveSpeed = 500;
    float lifeTime = 5;
    float amplitudeNormalHit = 0, amplitudeBigHit = 0;
    float durationNormalHit = 0, durationBigHit = 0;
    bool useHitHard = false;
    bool isKiBlast = true;
    HitData* hitNormal = nullptr;
    HitData* hitHard = nullptr;
    eng::Ref<eng::Collider2D> collider2D;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void GetDestroy() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void CheckHit();
};
