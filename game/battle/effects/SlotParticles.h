// Content helper of a body's charge effects: the particle systems below its object emit while
// the named slot of the body's skeleton shows an attachment (the aura of charging, powering up
// and ultimates) and stop otherwise, so the sparks come and go with the glow.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"

class SlotParticles : public eng::Behaviour {
public:
    std::string slotName = "aura";

    void LateUpdate() override;
    void Serialize(eng::Archive& ar) override;

private:
    bool showing_ = true;  // particle systems play from their creation
};
