// The plain energy sphere of strong attacks: flies along its own right axis from the moment it
// is made, grinds the fighter it touches with five spaced normal hits at a sixth of its speed,
// then the big hit; goes when its caster is knocked into a hit state or it leaves the view.
#pragma once
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"
#include "skills/SkillCommon.h"

namespace eng {
class Collider2D;
}

class NovaSimple : public BaseSkill {
public:
    float moveSpeed = 1;
    float PlaybackSpeed = 1;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    bool isEndSkill = false;
    eng::Ref<eng::Collider2D> hitCollider;
    float currentSpeed = 0;
    skills::HitBook hits;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;
};
