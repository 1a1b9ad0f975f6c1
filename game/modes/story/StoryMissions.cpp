// Story chain look-ups and the star rating.
#include "modes/story/StoryMissions.h"

#include <algorithm>

#include "foundation/config/GlobalInfo.h"
#include "foundation/progress/GameData.h"

// Looks up missions by their index in the configured list and rates a battle from the fighters'
// final state. Mission holds the bounds check the other look-ups lean on, and its pointers lead
// into the configured list itself, not to copies.
const std::vector<StoryModeMission>& StoryMissions::Chain() {
    return GlobalInfo::I()->GetConfigStoryMode().Data;
}

const StoryModeMission* StoryMissions::Mission(int missionId) {
    const auto& chain = Chain();
    if (missionId < 0 || missionId >= static_cast<int>(chain.size())) return nullptr;
    return &chain[static_cast<size_t>(missionId)];
}

const StoryModeMission* StoryMissions::NextMission(int missionId) {
    // Refused before the addition, since -1 + 1 would otherwise name mission 0.
    if (missionId < 0) return nullptr;
    return Mission(missionId + 1);
}

bool StoryMissions::IsReached(int missionId) {
    return missionId >= 0 && GameData::I()->GetStoryModeProgress() >= missionId;
}

int StoryMissions::Stars(const std::vector<FighterState>& playerSide) {
    size_t n = std::min<size_t>(playerSide.size(), 2);
    int stars = 0;
    long long standing = 0, full = 0;
    for (size_t i = 0; i < n; ++i) {
        // A dead fighter's full HP still counts: with 100 each, one dead and the other at 70, the
        // share is 70 / 200 = 0.35, so one survivor earns 2 stars; at 50 it is 0.25 and earns 1.
        full += std::max(playerSide[i].maxHP, 0);
        if (playerSide[i].isDead) continue;
        ++stars;
        standing += std::max(playerSide[i].HP, 0);
    }
    if (stars == 0) return 0;
    // A team without HP figures earns no extra star rather than dividing by zero.
    if (full > 0 && static_cast<float>(standing) / static_cast<float>(full) >= BonusStarHpRatio) ++stars;
    return std::min(stars, MaxStars);
}
