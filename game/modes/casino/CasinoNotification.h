// The wheel's badge: lights its own image while the free spin is ready (the next free spin at or
// before the device clock), checked at once and every 2 s of game time while the object is active.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class CasinoNotification : public eng::Behaviour {
public:
    static constexpr float PollInterval = 2.f;
    eng::Ref<eng::ui::Image> mIcon;

    void Awake() override;
    void OnEnable() override;
    void UpdateStatus();

private:
    eng::Routine CRPoll();
};
