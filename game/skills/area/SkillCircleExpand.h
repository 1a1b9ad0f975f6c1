// The caster plays a skill animation; during its last `minusSec` a circle grows around the
// object and gives the opponent a counted series of spaced normal hits and one big hit. The
// caster cannot be hit meanwhile; the end restores it (unless KO'd), ends the ultimate and
// removes the object.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "skills/BaseSkill.h"

namespace eng {
class CircleCollider2D;
class SkeletonAnimation;
}  // namespace eng

class SkillCircleExpand : public BaseSkill {
public:
    std::string animSkill;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // the caster's when empty
    float speed = 0;       // radius growth per second
    float maxRadius = 0;
    float minusSec = 0;
    float timeToHit = 0;   // seconds between normal hits
    int numHit = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::CircleCollider2D> collider2D;
    float lastHitTime = 0.5f;
    int hitTime = 0;
    bool isExpand = false, isHit = false;
    HitData* hitNormal = nullptr;
    HitData* hitBig = nullptr;
    std::vector<eng::RaycastHit2D> raycastHit;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine Expand();
    void HitCheck();
};
