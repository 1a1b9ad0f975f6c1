// The story map screen, as far as the start-up and the battle need it: the mission being played.
// The map itself comes with the story mode.
#pragma once
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/data/StoryModeMission.h"

class StoryModeMenu : public BaseUIMenu {
public:
    // The mission being played; an empty record until one is chosen.
    static const StoryModeMission& CurrentMission() { return sCurrentMission; }
    static void SetNextMission(const StoryModeMission& nextConfig) { sCurrentMission = nextConfig; }

private:
    static inline StoryModeMission sCurrentMission;
};
