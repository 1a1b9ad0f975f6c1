// "MainMenu": the main menu screen. Here only what the start-up relies on: the first showing
// of the run is remembered, and 0.1 s after it a game session is counted and a launch from a
// notification is checked. Its buttons come with the menus.
#pragma once
#include "foundation/framework/ui/BaseUIMenu.h"

class MainMenu : public BaseUIMenu {
public:
    // False until the main menu is first shown in the run, then true for good.
    static bool HasVisitMainMenu() { return sHasVisitMainMenu; }
    static void ResetForTests() { sHasVisitMainMenu = false; }

    void Init(const UIParams& initParams) override;

private:
    static inline bool sHasVisitMainMenu = false;
};
