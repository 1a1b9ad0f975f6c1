// The end-of-battle routing tables.
#include "battle_screens/BattleEndRouting.h"

#include "foundation/config/GlobalInfo.h"

// Answers two questions with pure functions that hold no state: which result screen follows a KO,
// and what a screen must do to leave the battle. Callers pass in the mode and counters and act on
// the returned record themselves.
EndRoute RouteAfterKO(GameMode mode, bool playerWon, bool reborned, int defeatNumber) {
    if (playerWon)
        return {false, mode == GameMode::STORY ? GlobalInfo::UIPopupWinStory : GlobalInfo::UIPopupWin};
    if (mode == GameMode::SURVIVAL && reborned && defeatNumber >= 1) return {true, GlobalInfo::UIPopupWin};
    return {false, GlobalInfo::UIPopupLose};
}

LeavePlan PlanLeave(LeaveTrigger trigger, GameMode mode, int matchCount, int defeatNumber) {
    // Starts with an empty menu and no flags, so a case sets only what differs from doing nothing.
    LeavePlan plan;
    switch (trigger) {
        case LeaveTrigger::LoseMenu:
            // Tested before the mode, so a matchCount of 1 leads to the main menu even in survival
            // or a tournament.
            if (matchCount == 1) {
                plan.menu = GlobalInfo::UIMenuMain;
                plan.modeToStory = true;
            } else if (mode == GameMode::SURVIVAL && defeatNumber > 0) {
                // The menu stays empty here: a survival loss with defeatNumber 2 starts no leave
                // routine and passes to the win screen.
                plan.handOverToWin = true;
            } else if (mode == GameMode::TOURNAMENT) {
                plan.menu = GlobalInfo::UIMenuTournament;
                plan.matchResult = -1;
            } else {
                plan.menu =
                    mode == GameMode::STORY ? GlobalInfo::UIMenuStoryMode : GlobalInfo::UIMenuChooseFighter;
            }
            break;
        case LeaveTrigger::WinShown:
            // Outside a tournament the reward comes first.
            if (mode == GameMode::TOURNAMENT) {
                plan.menu = GlobalInfo::UIMenuTournament;
                plan.matchResult = 1;
            }
            break;
        case LeaveTrigger::WinClaimed:
            plan.menu = GlobalInfo::UIMenuChooseFighter;
            break;
        case LeaveTrigger::StoryWinExit:
            plan.menu = GlobalInfo::UIMenuStoryMode;
            break;
        case LeaveTrigger::PauseExit:
            if (matchCount == 1) {
                plan.menu = GlobalInfo::UIMenuMain;
                plan.modeToStory = true;
            } else if (mode != GameMode::TOURNAMENT) {
                plan.menu =
                    mode == GameMode::STORY ? GlobalInfo::UIMenuStoryMode : GlobalInfo::UIMenuChooseFighter;
            } else {
                // Neither a menu nor a result is set yet; PauseQuitConfirmed supplies both once
                // the player agrees.
                plan.askFirst = true;
            }
            break;
        case LeaveTrigger::PauseQuitConfirmed:
            plan.menu = GlobalInfo::UIMenuTournament;
            plan.matchResult = -1;
            break;
    }
    return plan;
}
