// A hit area that tests its own collider at a list of times after its start and turns the last
// test into a big hit (hard, or broken with BigHit). It may follow a fighter it was attached to,
// cancels ki blasts and ends the owner's ultimate when it meets a ki beam (HitOtherBlast).
#pragma once
#include <vector>

#include "skills/BaseSkill.h"

namespace eng {
class Collider2D;
class Transform;
}  // namespace eng

class DelayMultiHitSkill : public BaseSkill {
public:
    std::vector<float> HitCheckTime;  // seconds after start; the last entry is the big hit
    float PlaybackSpeed = 1;
    float amplitudeNormalHit = 0, durationNormalHit = 0, amplitudeBigHit = 0, durationBigHit = 0;
    bool BigHitAtLast = true;
    bool BigHit = false;
    bool HitOtherBlast = true;
    bool AutoDestroyIfEnemyDie = false;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    std::vector<bool> hitChecked;
    float currentTime = 0;
    eng::Ref<eng::Collider2D> hitCollider;
    eng::Ref<eng::Transform> followTarget;
    eng::Vector3 followOffset;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void SetHitDataIndex(HitDataIndexName hitNormalIndex, HitDataIndexName hitHardIndex) override;
    void FollowHitTarget(eng::Transform* target);
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Check(size_t i);
};
