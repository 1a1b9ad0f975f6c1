// Content helper of the circle skills: scales its object so that a round sprite of
// `spriteRadius` (local units at scale 1) matches the radius the skill above it hits with now
// (a growing KillSelf's cast radius, an explosion's blast radius, else the circle collider's
// world radius).
#pragma once
#include "engine/core/Behaviour.h"

class SkillRadiusVisual : public eng::Behaviour {
public:
    float spriteRadius = 1;

    void LateUpdate() override;
    void Serialize(eng::Archive& ar) override;
};
