// The selected story mission, and the battle's view of it.
#include "modes/story/StoryModeMenu.h"

#include "battle/flow/BattleManager.h"

namespace {
// The battle reads the mission through its own hook; it is set with the first selection.
void ShowToBattle() {
    if (!BattleManager::CurrentMission)
        BattleManager::CurrentMission = [] { return StoryModeMenu::CurrentMission(); };
}
}  // namespace

void StoryModeMenu::SetCurrentMission(const StoryModeMission* mission) {
    if (mission)
        sCurrentMission = *mission;
    else
        sCurrentMission.reset();
    ShowToBattle();
}

void StoryModeMenu::SetNextMission(const StoryModeMission& nextConfig) {
    sCurrentMission = nextConfig;
    ShowToBattle();
}
