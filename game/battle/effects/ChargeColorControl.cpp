// Charge-effect tinting. Particle emitters have no material here: their start colour is the
// emission colour ("_EmisColor").
#include "battle/effects/ChargeColorControl.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

void ChargeColorControl::SetColor(eng::Color color1, eng::Color color2) {
    if (eng::ParticleSystem* e = Effect1.get()) e->startColor = color1;
    if (eng::ParticleSystem* e = Effect2.get()) e->startColor = color2;
    if (eng::ParticleSystem* e = Effect3.get()) {
        auto& keys = e->colorOverLifetime.colorKeys;
        if (!keys.empty()) keys.back().color = color2;
    }
}

void ChargeColorControl::Serialize(eng::Archive& ar) {
    ar("Effect1", Effect1);
    ar("Effect2", Effect2);
    ar("Effect3", Effect3);
}

KORVANE_COMPONENT(ChargeColorControl);
