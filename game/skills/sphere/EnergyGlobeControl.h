// The globe ultimate: the caster, holding the globe beside it, flies a tweened path; at the end
// of the path's second step it dives at the opponent with the globe, striking whoever the globe
// touches; where it lands the globe gives its big hit and explodes, and the ultimate ends (once).
#pragma once
#include <string>
#include <vector>

#include "battle/stage/SequenceData.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class CircleCollider2D;
}

class EnergyGlobeControl : public BaseSkill {
public:
    std::string ExplodePrefab;
    eng::Ref<eng::Transform> BeginEffect, AttackEffect;
    int SmallHitNum = 1;
    std::vector<SequenceMoveData> MoveData;
    float MoveSpeed = 500;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    eng::Ref<eng::CircleCollider2D> hitCollider;
    eng::Vector3 offsetWithOwner;
    bool attackStarted = false;
    eng::SequencePtr moveSeq;
    eng::Vector3 moveDirection;
    skills::HitBook hits;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void CompleteMove(int step);
    // False when a beam stopped the scan (the end message is sent).
    bool HitCheck(bool big);
};
