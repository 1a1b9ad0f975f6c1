// A rocket of a volley: it leaps up in an arc to an apex a third of the way to the opponent,
// waits there for the volley's common strike time (every rocket started within 3 s of the first
// one's strike time shares it), then dives straight at a point around the opponent. It bursts at
// the first fighter or ki object it touches, or where it lands. Heights and scatter follow the
// camera's zoom. It never ends the ultimate.
#pragma once
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
}

class Firework : public BaseSkill {
public:
    float moveSpeed = 400;
    float randomRadius = 0;
    float minHeight = 2, maxHeight = 5;
    HitData* hitData = nullptr;
    eng::Ref<eng::Collider2D> hitCollider;
    bool isEndSkill = false;
    // Game time at which the current volley strikes (shared; none open at battle set-up).
    static float sSyncTime;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

    // The hit effect at `position`, then the rocket goes.
    void Burst(eng::Vector3 position);

private:
    void Dive(eng::Vector3 apex, float r);
    void HitCheck();
};
