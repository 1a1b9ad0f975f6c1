// Frame times of the benchmark battle (BattleBench.h) played whole, after one untimed battle
// that makes the sprites and text: p50, p95 and p99 in milliseconds of the frame (world, drawing
// and, in a window, the present). Off screen on the software renderer at 1280x720 and 1920x1080;
// in a window (with a display, not SDL's dummy driver) on the software and OpenGL renderers.
// The same percentiles of the main thread's CPU time per frame (cpu_p*) hold on a busy machine,
// where the wall times also count the waits for a core; all_cpu_p* add the CPU time of every
// thread (the software renderer draws a frame on several). The software renderer also runs with
// the calling thread alone (OneThread).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BattleBench.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

namespace {

enum class Target { Offscreen, WindowSoftware, WindowGL };

bool HasRealDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Played {
    std::vector<double> ms, cpuMs, allCpuMs;
    bool ended = false;
    bench::UltimateWatch ultimates;
};

Played PlayWhole(eng::Renderer& r) {
    Played out;
    BattleManager* m = bench::NewBattle();
    if (!m) return out;
    eng::Ref<BattleManager> battle = m;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < bench::kMaxFrames && battle && battle->Outcome() == 0; ++i) {
        auto t0 = Clock::now();
        double c0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), a0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        r.BeginFrame();
        eng::World::Get().Step(bench::kDt, true);
        r.Present();
        out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        out.cpuMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - c0);
        out.allCpuMs.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - a0);
        out.ultimates.Look(battle.get());
    }
    out.ended = battle && battle->Outcome() != 0;
    return out;
}

void Run(benchmark::State& state, Target target) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::Renderer> r;
    if (target == Target::Offscreen) {
        r = eng::CreateSoftwareRenderer(w, h);
    } else {
        if (!HasRealDisplay()) return state.SkipWithError("no display (run under xvfb-run -a)");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no video subsystem");
        window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        if (window) r = eng::CreateSdlRenderer(window, target == Target::WindowGL);
        if (r && target == Target::WindowGL && r->backendName() != "opengl") r.reset();
    }
    if (!r) {
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError("no renderer for this target");
    }
    eng::Graphics::SetRenderer(r.get());
    eng::InstallRenderPass(r.get());
    eng::Camera::SetScreenSize(r->width(), r->height());
    Played played;
    for (auto _ : state) {
        state.PauseTiming();
        PlayWhole(*r);  // warm-up: sprites, text and clips are made on first use
        state.ResumeTiming();
        played = PlayWhole(*r);
    }
    if (!played.ended) state.SkipWithError("the battle did not end with a winner");
    double total = 0;
    for (double v : played.ms) total += v;
    state.counters["frames"] = static_cast<double>(played.ms.size());
    state.counters["mean_ms"] = played.ms.empty() ? 0 : total / static_cast<double>(played.ms.size());
    state.counters["p50_ms"] = bench::Percentile(played.ms, 50);
    state.counters["p95_ms"] = bench::Percentile(played.ms, 95);
    state.counters["p99_ms"] = bench::Percentile(played.ms, 99);
    state.counters["cpu_p50_ms"] = bench::Percentile(played.cpuMs, 50);
    state.counters["cpu_p95_ms"] = bench::Percentile(played.cpuMs, 95);
    state.counters["cpu_p99_ms"] = bench::Percentile(played.cpuMs, 99);
    state.counters["all_cpu_p50_ms"] = bench::Percentile(played.allCpuMs, 50);
    state.counters["all_cpu_p95_ms"] = bench::Percentile(played.allCpuMs, 95);
    state.counters["all_cpu_p99_ms"] = bench::Percentile(played.allCpuMs, 99);
    state.counters["max_ms"] = played.ms.empty() ? 0 : played.ms.back();
    state.counters["ultimates_both"] = played.ultimates.player && played.ultimates.npc ? 1 : 0;
    eng::InstallRenderPass(nullptr);
    eng::Graphics::SetRenderer(nullptr);
    eng::World::Get().ResetForTests();
    r.reset();
    if (window) SDL_DestroyWindow(window);
}

void BM_BattleFrameSoftware(benchmark::State& s) {
    Run(s, Target::Offscreen);
}
void BM_BattleFrameSoftwareOneThread(benchmark::State& s) {
    eng::SetSoftwareDrawThreads(1);
    Run(s, Target::Offscreen);
    eng::SetSoftwareDrawThreads(0);
}
void BM_BattleFrameWindowSoftware(benchmark::State& s) {
    Run(s, Target::WindowSoftware);
}
void BM_BattleFrameWindowGL(benchmark::State& s) {
    Run(s, Target::WindowGL);
}

#define SIZES Args({1280, 720})->Args({1920, 1080})
BENCHMARK(BM_BattleFrameSoftware)->SIZES->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BattleFrameSoftwareOneThread)->SIZES->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BattleFrameWindowSoftware)->SIZES->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BattleFrameWindowGL)->SIZES->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
