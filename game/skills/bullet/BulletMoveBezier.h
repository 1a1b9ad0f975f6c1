// A curving bullet: placed at random near where it was made, it follows a quadratic curve bent
// above or below the midpoint towards the opponent's body (taken anew every frame, so it homes
// in), optionally growing. Its first hurt box takes a normal, stun or big hit, whose effect then
// follows the struck fighter; the bullet goes at once, or 5 s after its start.
#pragma once
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class Collider2D;
}

class BulletMoveBezier : public BaseSkill {
public:
    float moveSpeed = 0;  // curve parameter per second
    float posX = 0;
    float minRandomPosX = 0, maxRandomPosX = 0;
    float minRandomPosY = 0, maxRandomPosY = 0;
    float minBY = 0, maxBY = 0;
    float valuePosSpawn = 0;
    float scaleSpeed = 0, minScale = 0, maxScale = 0;
    bool isBigHit = false;
    bool isScale = false;
    bool isRandomScale = false;
    bool isStun = false;
    bool isRandomPosX = false;

    float maxScaleRandom = 0;
    float tParam = 0;
    bool isMove = true;
    bool isOneHit = true;
    HitData* hitNormal = nullptr;
    HitData* hitBroken = nullptr;
    HitData* hitHard = nullptr;
    eng::Vector3 randomSpawnPos;
    eng::Vector2 V2Pos0, V2Pos1, V2Pos2;
    eng::Ref<eng::Collider2D> collider2D;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void HitCheck();
    // One hurt box met (in result order); false ends the scan.
    bool OnHurtBox(const skills::Contact& c);
};
