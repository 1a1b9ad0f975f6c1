// The end-of-battle routing tables. Which result screen follows a battle's KO, and whether the
// lose effect plays before it: a win opens the story win screen in story mode and the win
// screen in every other mode; a loss opens the lose screen, except in survival once the
// battle's one revive was used and at least one enemy team was beaten, where the lose effect
// plays and the win screen follows. And which menu each way out of a battle returns to.
#pragma once
#include <string>

#include "foundation/GameEnums.h"

struct EndRoute {
    bool loseEffect = false;  // the lose effect plays before the screen opens
    const char* screen = "";
};

EndRoute RouteAfterKO(GameMode mode, bool playerWon, bool reborned, int defeatNumber);

// What asks to leave the battle.
enum class LeaveTrigger {
    LoseMenu,            // the lose screen's Menu action (button, countdown, back key)
    WinShown,            // the win screen opening
    WinClaimed,          // the win screen once its reward step is done
    StoryWinExit,        // the story win screen's way back to the map
    PauseExit,           // the pause screen's Exit
    PauseQuitConfirmed,  // the tournament's "quit now?" answered Yes
};

// What the screen does before (or instead of) its leave routine.
struct LeavePlan {
    std::string menu;            // the menu the routine opens; empty: no routine now
    bool handOverToWin = false;  // survival with a beaten team: the win screen takes over
    bool askFirst = false;       // a tournament battle: the player confirms the loss first
    bool modeToStory = false;    // the first battle ever: the saved mode becomes STORY
    int matchResult = 0;         // 1 or -1: the tournament records the match as won or lost first
};

LeavePlan PlanLeave(LeaveTrigger trigger, GameMode mode, int matchCount, int defeatNumber);
