// An energy tower: optionally waits for its charge animation, then homes in on the opponent's
// body centre, turning along its path, or pushes straight at it without turning (isMoveAcross).
// Series mode: the homing series (speed a sixth for good at the first contact, normal hits with
// a small shake) ends in a big hit; the tower goes 5 s later, or through its finishing animation
// when it turns. Single mode: its first hurt box stops it with one hit (a big one without a
// spark, or a normal one) and, unless it pushes through, it finishes.
#pragma once
#include <string>

#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"
#include "skills/bullet/HomingSeries.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

class BulletMoveTower : public BaseSkill {
public:
    int numHit = 0;
    float moveSpeed = 0;
    float timeToHit = 0;
    bool isBigHit = false;
    float valueToEndPoint = 0;
    std::string animLoop, animFinish;
    bool isAnimCharger = false;
    bool isMoveAcross = false;
    bool isMultiHit = false;

    bool isMove = false;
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
    eng::Routine Charge();
    eng::Routine Finish();
    void StartFinish();
    void HitCheck();
    // One hurt box met (in result order); false ends the scan.
    bool OnHurtBox(const skills::Contact& c);
    bool finishing_ = false;
};
