// The scripted player's part in the battle lesson: it uses the control the running step
// highlights (the stick back and forth, a hold for block and charge, taps for the rest, the
// HUD's switch button for the last step) through the same touches a player makes, and closes
// the lesson's end message. It does nothing outside a lesson.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"

class TutorialPilot : public eng::Behaviour {
public:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    std::string held_;
    long frame_ = 0;
};
