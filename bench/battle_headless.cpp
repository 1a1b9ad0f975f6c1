// Game seconds per wall second of the benchmark battle (BattleBench.h) played whole without a
// window: the world stepped alone (no drawing, the bound), and the game's own headless loop
// (the app runner with --headless, as `korvane --headless` runs it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "BattleBench.h"
#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"

namespace {

using Clock = std::chrono::steady_clock;

// The ratio is game time over wall time: 90 game seconds played in 3 wall seconds report 30, and a
// wall time of 0 reports 0 instead of dividing by it. Counters are assigned, not added, so a
// second call on the same state replaces the first.
void Report(benchmark::State& state, double game, double wall, int64_t frames,
            const bench::UltimateWatch& u) {
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = game;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["ultimates_both"] = u.player && u.npc ? 1 : 0;
}

void BM_BattleWorldOnly(benchmark::State& state) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    eng::InstallRenderPass(nullptr);
    // No renderer supplies a screen size here, so the camera gets a fixed one.
    eng::Camera::SetScreenSize(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        BattleManager* m = bench::NewBattle();
        state.ResumeTiming();
        if (!m) return state.SkipWithError("the battle could not be built");
        eng::Ref<BattleManager> battle = m;
        bench::UltimateWatch u;
        int64_t frames = 0;
        auto t0 = Clock::now();
        // Stops at the first nonzero outcome or after 13500 steps (300 s of game time at 45 steps
        // a second). The reference is tested again before each step, and Look accepts null, so a
        // battle reference that turns null during a step ends the loop.
        for (; frames < bench::kMaxFrames && battle && battle->Outcome() == 0; ++frames) {
            eng::World::Get().Step(bench::kDt, false);
            u.Look(battle.get());
        }
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        Report(state, eng::Time::timeExact(), wall, frames, u);
    }
    eng::World::Get().ResetForTests();
}

void BM_GameHeadlessLoop(benchmark::State& state) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvane_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    eng::AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    for (auto _ : state) {
        eng::Ref<BattleManager> battle;
        bench::UltimateWatch u;
        int64_t frames = 0;
        // Ends the run at the result (the development battle waits 2 s more for its effects).
        eng::HookId watch = eng::FrameHooks::Add(eng::FramePhase::AfterLateUpdate, 0, [&] {
            ++frames;
            u.Look(battle.get());
            if (!battle || battle->Outcome() != 0 || frames >= bench::kMaxFrames) eng::App::Quit();
        });
        double game = 0;
        // The clock starts before Run, so start-up and building the battle count here, while
        // BM_BattleWorldOnly starts its clock with the battle already built.
        auto t0 = Clock::now();
        int code = eng::App::Run(options, [&] {
            // Fills the reference that the hook reads; when no battle could be built, this
            // callback returns false.
            battle = bench::NewBattle();
            return battle.get() != nullptr;
        });
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        game = eng::Time::timeExact();
        // The hook captures this iteration's locals by reference, so it is removed before they go
        // out of scope, ahead of the failure return too.
        eng::FrameHooks::Remove(watch);
        if (code != 0) return state.SkipWithError("the headless run failed");
        Report(state, game, wall, frames, u);
    }
    eng::World::Get().ResetForTests();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_BattleWorldOnly)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GameHeadlessLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
