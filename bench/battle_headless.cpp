// A real battle (the scripted player against the computer's team on a stage, with effects):
// game seconds simulated per wall second with no renderer, and the frame time with the
// software renderer. Each run restarts the battle when one ends.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/flow/BattleManager.h"
#include "dev/BattleAutoPilot.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"

namespace {

constexpr float kDt = 1.f / 45.f;

BattleManager* NewBattle() {
    eng::World::Get().ResetForTests();
    eng::Random::InitState(7);
    eng::Input::EnsureHooks();
    eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("BenchStart"));
    ConfigDataManager::I()->Init(nullptr);
    GlobalInfo::PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
    GlobalInfo::NPCMask = eng::LayerMask::NameToLayer("NPC");
    GlobalInfo::IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");
    GameData* game = GameData::I();
    game->SetData("{}");
    game->SetIsDoneTutorial(true);
    game->StartBattle();
    game->StartBattle();
    GameManager::P1FighterID = {0, 2};
    GameManager::P2FighterID = {4, 5};
    if (!eng::SceneManager::LoadScene(1, eng::LoadSceneMode::Additive)) return nullptr;
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = 1;
    m->gameObject()->AddComponent<BattleAutoPilot>();
    m->StartActionPhase();
    return m;
}

void Run(benchmark::State& state, bool render) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    std::unique_ptr<eng::Renderer> r = render ? eng::CreateSoftwareRenderer(1280, 720) : nullptr;
    eng::InstallRenderPass(r.get());
    eng::Camera::SetScreenSize(1280, 720);
    BattleManager* m = NewBattle();
    if (!m) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    eng::Ref<BattleManager> battle = m;
    // Warm-up outside the timing: sprites and text are made on first use.
    for (int i = 0; i < 90; ++i) eng::World::Get().Step(kDt, render);
    int64_t frames = 0;
    double gameStart = eng::Time::timeExact();
    double game = 0;
    for (auto _ : state) {
        eng::World::Get().Step(kDt, render);
        ++frames;
        if (!battle || battle->Outcome() != 0) {
            game += eng::Time::timeExact() - gameStart;
            state.PauseTiming();
            battle = NewBattle();
            gameStart = eng::Time::timeExact();
            state.ResumeTiming();
        }
    }
    game += eng::Time::timeExact() - gameStart;
    state.counters["game_s_per_wall_s"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    eng::InstallRenderPass(nullptr);
    eng::World::Get().ResetForTests();
}

void BM_BattleHeadless(benchmark::State& s) { Run(s, false); }
void BM_BattleFrameSoftware(benchmark::State& s) { Run(s, true); }
BENCHMARK(BM_BattleHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
