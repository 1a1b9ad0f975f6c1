// One clone of the caster: it plays the animation its template starts with, may strike once in
// its last `minusSec` (the first hurt box in its hit box brings its finishing object; the clone
// itself deals nothing) and removes itself when its animation is over. It sends no message and
// leaves the caster's collider alone.
#pragma once
#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillCloneShadow : public BaseSkill {
public:
    Projectile explosionHitHard;
    float minusSec = 0;
    bool eventHit = false;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // its own
    float timeToEnd = 0;
    bool isOneHit = false;

    float TimeToEnd() const { return timeToEnd; }

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
};
