// A shuriken: waits for the animation it was made with, then flies at the opponent's body centre
// without turning. At the first contact it slows to a tenth and its end point moves past and
// above the opponent; after its series of normal hits it regains full speed (ending in a big hit
// with isBigHit) and, `timeToDestroy` later, stops and plays its finishing animation, then goes.
#pragma once
#include <string>

#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"
#include "skills/bullet/HomingSeries.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class BulletShurikenMove : public BaseSkill {
public:
    int numHit = 0;
    float moveSpeed = 0;
    float timeToHit = 0;
    bool isBigHit = false;
    float valueToEndPointX = 0, valueToEndPointY = 0;
    std::string animLoop, animFinish;
    float timeToDestroy = 0;

    bool isMove = false;
    float currentMoveBullet = 0;
    skills::HomingSeries series;
    HitData* hitNormal = nullptr;
    HitData* hitHard = nullptr;
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine Open();
    eng::Routine Finish();
    void HitCheck();
    // One hurt box met (in result order); false ends the scan.
    bool OnHurtBox(const skills::Contact& c);
    bool finishing_ = false;  // the finish starts once, however long the contact lasts
};
