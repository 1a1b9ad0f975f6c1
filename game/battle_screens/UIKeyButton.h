// A keyboard key for a screen's button: a press of one of its keys clicks the button, where a
// tap could press it (shown, interactable, not drawn at scale 0) and only while the button's
// screen is the top one, so keys never reach a screen under a popup.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class UIKeyButton : public eng::Behaviour {
public:
    std::vector<std::string> keys;  // lower-case key names ("return", "space", "r")

    void Update() override;
    void Serialize(eng::Archive& ar) override;
};
