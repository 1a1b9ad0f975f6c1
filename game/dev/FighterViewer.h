// Development option of the game executable: "--view-fighter ID [--stage N]" opens one fighter
// of the roster on a stage under keyboard control (the touch-controls key map), to look at it
// as a player would. It is not a game mode: no opponent, no HUD, no battle flow.
#pragma once

class FighterViewer {
public:
    // The command line asks for the viewer.
    static bool Requested();
    // Builds the stage, camera and fighter; false (logged) when the content is missing.
    static bool Start();
};
