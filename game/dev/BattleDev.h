// Development option of the game executable: "--battle [--p1 0,2] [--p2 4,5] [--stage N]
// [--mode VERSUS] [--auto]" starts a battle from those line-ups on that stage row in that mode,
// without the menus: the battle scene is loaded on top of an empty start scene. With --auto or
// --headless a scripted player drives the player's side, and the run quits shortly after the
// battle's end, logging the winner (a windowed run without --auto stays on the end). Unknown
// fighters, a side without one and a stage row past the table stop the start. It is not a game
// mode.
#pragma once

class BattleDev {
public:
    static bool Requested();
    // Sets up the line-ups and starts the battle; false (logged) when the content is missing.
    static bool Start();
};
