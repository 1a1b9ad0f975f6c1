// The scripted player after a development battle: it presses through the result screen as a
// plain player would (no videos: it waits for the lose screen's Menu button, claims the single
// win reward, closes the reward popup, leaves the story win screen), and once the battle is
// gone and a menu is on top it starts the next battle, until `rounds` battles are over; then the
// run ends. Every press is a tap through the input path.
#pragma once
#include "engine/core/Behaviour.h"

class ResultPilot : public eng::Behaviour {
public:
    int rounds = 1;
    int stage = -1;

    int played() const { return played_; }
    void Update() override;

private:
    bool Press(eng::GameObject* target);
    void PressThroughResult();
    int played_ = 0;
    bool inBattle_ = true;
    float nextPress_ = 0;
};
