// A simple scripted player for headless and unattended battles: it presses the touch controls
// (through the kit's scripted source) the way a plain player would: walk at the enemy, throw
// ki from afar, chain melee strikes up close, charge when the pool runs low and fire the
// ultimate when it can. Decisions follow the frame count only, so a seeded battle repeats.
#pragma once
#include "engine/core/Behaviour.h"

class BattleAutoPilot : public eng::Behaviour {
public:
    // Charges up to the ultimate's cost instead of only when nearly empty (more ki play).
    bool chargeForUltimates = false;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    long frame_ = 0;
    int charging_ = 0;
    int charges_ = 0;
    bool holding_ = false;
};
