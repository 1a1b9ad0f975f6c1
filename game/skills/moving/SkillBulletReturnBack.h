// A boomerang strike carried through the opponent four times while the caster stays
// unhittable: out to 50 units past him, back to `distanceX` short of that, out again, and back
// to the caster. Each pass slows to a tenth at its first contact and gives up to `numHit` spaced
// normal hits on the opponent's fighter in play; the last pass ends in a big hit. At the end the
// caster is hittable again (unless KO'd), plays its teleport-out and the ultimate ends.
#pragma once
#include <vector>

#include "engine/physics/Physics2D.h"
#include "skills/BaseSkill.h"

class SkillBulletReturnBack : public BaseSkill {
public:
    int numHit = 0;
    float moveSpeed = 0;
    float distanceX = 0;
    float timeToHit = 0;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    int hitTime = 0;
    float lastHitTime = 0.5f;
    float currentMoveBullet = 0;
    int countHit = 0, countRound = 0;
    bool isReturnBack = false, isOneHit = true, isMoveSlow = true;
    HitData* hitNormal = nullptr;
    HitData* hitBig = nullptr;
    std::vector<eng::RaycastHit2D> raycastHit;
    eng::Vector3 originPos, targetPos, goBackPos;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Movement();
    void Turn();
    void Finish();
    void HitCheck();
    bool left_ = true;  // the caster stands left of the opponent
};
