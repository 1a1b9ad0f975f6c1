// The free-money badge: lights its own image while the store's free gold or free diamonds can be
// taken (their timers at or before the device clock), checked at once and every 2 s of game time
// while the object is active. With both rules off the image keeps its templated state.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class FreeMoneyNotification : public eng::Behaviour {
public:
    static constexpr float PollInterval = 2.f;
    bool GoldNotice = true;
    bool DiamondNotice = true;
    eng::Ref<eng::ui::Image> mIcon;

    void Awake() override;
    void OnEnable() override;
    // One poll: lights or dims the image.
    void UpdateStatus();
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine CRPoll();
};
