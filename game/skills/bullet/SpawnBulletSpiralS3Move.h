// An orb: grows where it was made (while its local x scale is below 20), waits, then flies at
// the point where the opponent stood when it set off, without turning. The homing series (speed
// a sixth for good at the first contact, end point moved past and below the opponent) may end in
// a big hit; the orb rests at its end point until it goes, 5 s after its start.
#pragma once
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"
#include "skills/bullet/HomingSeries.h"

namespace eng {
class Collider2D;
}

class SpawnBulletSpiralS3Move : public BaseSkill {
public:
    int numHit = 0;
    float moveSpeed = 0;
    float timeToHit = 0;
    bool isBigHit = false;
    float valueToEndPoint = 0;
    float scaleSpeed = 0;
    float timeToMove = 0;

    bool isScale = true;
    bool isSetPoint = true;
    bool isMoveBullet = false;
    skills::HomingSeries series;
    HitData* hitNormal = nullptr;
    HitData* hitHard = nullptr;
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
