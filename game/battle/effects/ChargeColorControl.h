// Ki colours on a body's charge effects: the two glow emitters take the level's two ki colours,
// and the particle system's last colour-over-lifetime key takes the second one.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class ChargeColorControl : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> Effect1;
    eng::Ref<eng::ParticleSystem> Effect2;
    eng::Ref<eng::ParticleSystem> Effect3;

    void SetColor(eng::Color color1, eng::Color color2);
    void Serialize(eng::Archive& ar) override;
};
