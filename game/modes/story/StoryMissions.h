// The story chain as the road into and out of a story battle uses it: the first-play mission,
// the mission after a given one (none after the last), whether a mission is reached, and the
// stars a win earns. Mission ids are positions in the chain, counted from 0.
#pragma once
#include <vector>

#include "modes/data/StoryModeMission.h"

class StoryMissions {
public:
    // Share of the team's full HP still standing that earns the extra star.
    static constexpr float BonusStarHpRatio = 0.3f;
    static constexpr int MaxStars = 3;

    static const std::vector<StoryModeMission>& Chain();
    // None for an id outside the chain.
    static const StoryModeMission* Mission(int missionId);
    // The tutorial battle of the first play: mission 0.
    static const StoryModeMission* FirstPlayMission() { return Mission(0); }
    // None after the last mission: the win screen goes back to the map instead.
    static const StoryModeMission* NextMission(int missionId);
    // The story progress (missions cleared) reaches the mission.
    static bool IsReached(int missionId);

    struct FighterState {
        int HP = 0;
        int maxHP = 0;
        bool isDead = false;
    };
    // Stars of a won mission from the player's first two fighters: one per survivor, one more
    // when the survivors keep at least BonusStarHpRatio of both fighters' full HP, at most 3.
    static int Stars(const std::vector<FighterState>& playerSide);
};
