// The end-of-battle routing table.
#include "battle_screens/BattleEndRouting.h"

#include "foundation/config/GlobalInfo.h"

EndRoute RouteAfterKO(GameMode mode, bool playerWon, bool reborned, int defeatNumber) {
    if (playerWon)
        return {false, mode == GameMode::STORY ? GlobalInfo::UIPopupWinStory : GlobalInfo::UIPopupWin};
    if (mode == GameMode::SURVIVAL && reborned && defeatNumber >= 1) return {true, GlobalInfo::UIPopupWin};
    return {false, GlobalInfo::UIPopupLose};
}
