// Marks a menu button that the menu tour may point at: after StartTutorial, the button's next
// click sets Clicked (its own click handlers run as well). Clicked is never cleared.
#pragma once
#include "engine/core/Behaviour.h"

class TutorialButton : public eng::Behaviour {
public:
    bool Clicked = false;
    void StartTutorial();
};
