// The aimed energy sphere: waits unstarted, then flies at the opponent (or level towards its
// side) and grinds the first fighter it touches with spaced normal hits at a fraction of its
// speed, then the big hit that ends the ultimate; it flies on until it leaves the visible width.
// It goes when its caster is knocked into a hit state.
#pragma once
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class Collider2D;
}

class Nova : public BaseSkill {
public:
    float moveSpeed = 1;
    float PlaybackSpeed = 1;
    float IntervalHit = 0.15f;
    float amplitudeNormalHit = 0, amplitudeBigHit = 0;
    float durationNormalHit = 0, durationBigHit = 0;
    bool DirectionOPP = true;
    int MaxNormalHit = 5;
    int SpeedDivWhenHit = 6;
    eng::Vector3 targetOffset;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    eng::Vector3 moveDirection;
    bool isEndSkill = false;
    eng::Ref<eng::Collider2D> hitCollider;
    float currentSpeed = 0;
    eng::Ref<BaseCharacter> lastHitCharacter;
    skills::HitBook hits;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void ForceEndSKill();
    void Serialize(eng::Archive& ar) override;

protected:
    // The per-frame step a subclass extends.
    virtual void Step();

private:
    void Move();
    void CheckHit();
};
