// The battle the benchmarks play: seed 1, the scripted player (fighters 0 and 2) charging up to
// its ultimates against a hard computer team (4 and 5) on the valley stage, with the HUD, from
// the start sequence to the result. Shared by the frame-time and headless-speed benchmarks.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"
#include "battle/team/BattleInformation.h"
#include "dev/BattleAutoPilot.h"
#include "dev/BattleDev.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"

namespace bench {

constexpr float kDt = 1.f / 45.f;
constexpr uint64_t kSeed = 1;         // a long battle in which both sides reach their ultimates
constexpr int kMaxFrames = 300 * 45;  // a battle with no winner after 300 s of game time is a fault

// Builds the battle on a fresh world the way the development battle does (its start scene with
// the screen stack, so the HUD is drawn too); null when the content does not load.
inline BattleManager* NewBattle(uint64_t seed = kSeed) {
    eng::World::Get().ResetForTests();
    eng::Random::InitState(seed);
    eng::input::TouchControls::ResetForTests();
    if (!BattleDev::OpenStartScene()) return nullptr;
    GameData* game = GameData::I();
    game->SetData("{}");
    BattleDev::SkipFirstBattles(GameMode::VERSUS);
    game->SetDifficulty(GameMode::VERSUS, GameDifficult::HARD);
    game->ResetCurrentBooster();
    BattleHud::ResetDefaults();
    GameManager::P1FighterID = {0, 2};
    GameManager::P2FighterID = {4, 5};
    if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = 1;
    m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = true;
    m->StartActionPhase();
    return m;
}

// Whether each side has been seen in its ultimate (an assist's ultimate counts for its side).
struct UltimateWatch {
    bool player = false, npc = false;
    void Look(BattleManager* m) {
        if (!m) return;
        auto in = [](BattleInformation* side) {
            if (side)
                for (BaseCharacter* c : side->CharacterArray())
                    if (c && c->stateID() == StateID::UltimateSkillStateID) return true;
            return false;
        };
        player = player || in(m->PlayerInfo.get());
        npc = npc || in(m->NPCInfo.get());
    }
};

// Nearest-rank percentile of `ms` (sorted in place), p in 0..100.
inline double Percentile(std::vector<double>& ms, double p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * static_cast<double>(ms.size()))));
    return ms[std::min(rank, ms.size()) - 1];
}

}  // namespace bench
