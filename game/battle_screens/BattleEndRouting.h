// Which result screen follows a battle's KO, and whether the lose effect plays before it: a
// win opens the story win screen in story mode and the win screen in every other mode; a loss
// opens the lose screen, except in survival once the battle's one revive was used and at least
// one enemy team was beaten, where the lose effect plays and the win screen follows.
#pragma once
#include "foundation/GameEnums.h"

struct EndRoute {
    bool loseEffect = false;  // the lose effect plays before the screen opens
    const char* screen = "";
};

EndRoute RouteAfterKO(GameMode mode, bool playerWon, bool reborned, int defeatNumber);
