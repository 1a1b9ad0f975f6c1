// Development option of the game executable: "--battle [--p1 0,2] [--p2 4,5] [--stage N]
// [--mode VERSUS] [--auto] [--tutorial]" starts a battle from those line-ups on that stage row
// in that mode, without the menus: the battle scene is loaded on top of a start scene holding
// only the screen stack and the tutorial overlay, so the HUD, the pause screen and the end
// sequence play as in the game. With --auto or --headless a scripted player drives the
// player's side, and the run quits shortly after the end sequence, logging the winner (a
// windowed run without --auto stays on the end). With --tutorial the battle first runs the
// lesson in the controls, which the scripted player follows too. Unknown fighters, a side
// without one and a stage row past the table stop the start. It is not a game mode.
#pragma once
#include "foundation/GameEnums.h"

class BattleDev {
public:
    static bool Requested();
    // An empty start scene holding the screen stack (the HUD and the screens it opens), with the
    // content tables loaded and the layer masks read; false (logged) when content is missing.
    // Tools and tests build their battles on it too.
    static bool OpenStartScene();
    // A player past the first battles (no tutorial, no first-match handicap), in `mode`.
    static void SkipFirstBattles(GameMode mode);
    // Sets up the line-ups and starts the battle; false (logged) when the content is missing.
    static bool Start();
    // Loads the battle scene on top of the start scene and starts the battle of the current
    // line-ups (the scripted player with it when asked); false (logged) when it cannot start.
    static bool LaunchBattle(int stage, bool scripted);
};
