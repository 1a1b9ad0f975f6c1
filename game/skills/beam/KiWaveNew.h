// The ki beam of beam ultimates: a start piece at the caster's hands, a stretched middle piece
// and an end piece that runs forward, children of one object whose box collider is rebuilt every
// frame to cover the whole beam. A fighter in the box takes four spaced normal hits, then one big
// hit that ends the skill. The owner's taps raise the growth speed; an opposing push slows the
// next move; a beam pushed back behind its start makes its caster lose. Mirrored by a negative x
// scale, never by rotation.
#pragma once
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class Transform;
}  // namespace eng

class KiWaveNew : public BaseSkill {
public:
    float height = 0;  // height of the probe box
    eng::Ref<eng::Transform> startPoint, midPoint, endPoint;
    eng::Vector2 ColliderOffset;
    float moveSpeed = 1;

    float currentSpeed = 0;
    float oppSpeed = 0;
    float midSprWidth = 0, startSprWidth = 0, endSprWidth = 0;
    float currentDistance = 0;
    float moveDirection = 1;
    eng::Ref<eng::BoxCollider2D> boxCollider2D;
    eng::Ref<eng::Collider2D> startPointCollider, midPointCollider, endPointCollider;
    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    skills::HitBook hits;  // the per-fighter lastHitTime / hitTime maps
    bool isEndSkill = false;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void ResetSkill();
    void Update() override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    bool CanHitOppenent() override;
    void Serialize(eng::Archive& ar) override;

    void Move();
    void CheckHit();

private:
    void ApplyBoxRule();
    float templateHeight_ = 0;  // the box height on the template
};
