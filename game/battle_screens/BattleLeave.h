// How the pause screen leaves a battle: a seam with a plain default until the full leave
// routine (interstitial, banner, the four screens' variants) is installed with Set.
// The default unloads the battle scene at once, makes the first loaded scene active, closes
// the menu and popup layers, opens the target menu (the main menu while that menu's screen
// is not in the game yet) and clears the boosters in use; the time scale is released first.
#pragma once
#include <string>

class PausePopup;

class BattleLeave {
public:
    virtual ~BattleLeave() = default;
    // Leaves the battle for `menu`; `screen` is the pause screen that asked (it runs routines).
    virtual void LeaveFromPause(PausePopup& screen, const std::string& menu);

    static BattleLeave& I();
    static void Set(BattleLeave* leave);
};
