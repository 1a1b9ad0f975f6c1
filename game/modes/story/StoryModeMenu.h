// The story map screen's statics, which the fighter choice, the battle and the result screens
// read without the screen: the mission being played. The map itself comes with its screen.
#pragma once
#include <optional>

#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/data/StoryModeMission.h"

class StoryModeMenu : public BaseUIMenu {
public:
    // The selected mission; none until one is chosen. Not saved.
    static const StoryModeMission* CurrentMission() { return sCurrentMission ? &*sCurrentMission : nullptr; }
    // A click on the map chooses a mission (none clears the choice).
    static void SetCurrentMission(const StoryModeMission* mission);
    // The mission to play next (the first play, the win screen's next mission).
    static void SetNextMission(const StoryModeMission& nextConfig);

private:
    static inline std::optional<StoryModeMission> sCurrentMission;
};
