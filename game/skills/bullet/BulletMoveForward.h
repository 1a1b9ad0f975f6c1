// A straight bullet: flies along its right axis, optionally growing, for 5 s. Single-hit mode:
// the first thing its box meets uses up its hit; a fighter takes it and the bullet stops there,
// or flies on through (isMoveAcross). Multi-hit mode: a series of spaced normal hits on the
// opponent's fighter in play (one count for the bullet), optionally slowing to an eighth of its
// speed at the first contact, then one big hit. It never meets ki objects and never ends the
// ultimate.
#pragma once
#include <vector>

#include "engine/physics/Physics2D.h"
#include "skills/BaseSkill.h"

class BulletMoveForward : public BaseSkill {
public:
    int numHit = 0;
    float moveSpeed = 0;
    float scaleSpeed = 0;
    float maxScale = 0;
    float timeToHit = 0;
    bool isBigHit = false;
    bool isMoveAcross = false;
    bool isBulletSlow = false;
    bool isMultiHit = false;
    bool isBrokenHit = false;
    bool isScale = false;

    int hitTime = 0;
    float lastHitTime = 0.5f;
    float currentMoveBullet = 0;
    bool isMove = true;
    bool isOneHit = true;
    bool isRunOneTime = true;
    HitData* hitData = nullptr;
    HitData* hitNormal = nullptr;
    HitData* hitBig = nullptr;
    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::Collider2D> collider2D;
    std::vector<eng::RaycastHit2D> raycastHit;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck();
    void MultiHit(BaseCharacter* o);
    void SingleHit(BaseCharacter* o);
};
