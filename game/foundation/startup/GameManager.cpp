// Line-up statics and the two start-up helpers of the battle.
#include "foundation/startup/GameManager.h"

#include "engine/core/Random.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"

int GameManager::RandomAILevel() {
    if (!ConfigDataManager::configAI) return -1;
    GameData* data = GameData::I();
    auto levels = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(data->GetDifficulty(data->CurrentGameMode())));
    if (levels.empty()) return -1;
    return levels[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(levels.size())))]->id;
}

bool GameManager::CanShowInterstitial() { return GameData::I()->GetMatchCount() > 1; }
