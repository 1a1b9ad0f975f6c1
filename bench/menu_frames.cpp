// A popup over the main menu: the real start scene on a fresh data folder reaches the main menu
// and the first-play policy notice opens over it. Frame times on the software renderer off
// screen (p50, p95 and p99 over 10 s with the popup open), and the frames that opened the main
// menu and the popup.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "BattleBench.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/startup/StartScene.h"
#include "menus/MainMenu.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_MenuPopupFrame(benchmark::State& state) {
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    namespace fs = std::filesystem;
    // A fresh data folder per size: the first-play path opens the policy notice.
    fs::path dir = fs::temp_directory_path() /
                   ("korvane_bench_menu_" + std::to_string(getpid()) + "_" + std::to_string(state.range(0)));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::SetDataFolder(dir.string());
    Utility::ResetCaches();
    MainMenu::ResetForTests();
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::unique_ptr<eng::Renderer> r = eng::CreateSoftwareRenderer(w, h);
    eng::Graphics::SetRenderer(r.get());
    eng::InstallRenderPass(r.get());
    eng::Camera::SetScreenSize(w, h);
    std::vector<double> ms;
    double menuOpen = -1, popupOpen = -1;
    for (auto _ : state) {
        eng::World::Get().ResetForTests();
        if (!LoadStartScene()) return state.SkipWithError("the start scene did not load");
        auto frame = [&] {
            auto t0 = Clock::now();
            r->BeginFrame();
            eng::World::Get().Step(bench::kDt, true);
            r->Present();
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        };
        for (int i = 0; i < 45 * 10 && !CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPolicy); ++i) {
            bool hadMenu = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain) != nullptr;
            double t = frame();
            if (!hadMenu && CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)) menuOpen = t;
            if (CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupPolicy)) popupOpen = t;
        }
        if (popupOpen < 0) return state.SkipWithError("no popup over the main menu");
        for (int i = 0; i < 45 * 10; ++i) ms.push_back(frame());
    }
    state.counters["main_menu_open_ms"] = menuOpen;
    state.counters["popup_open_ms"] = popupOpen;
    state.counters["p50_ms"] = bench::Percentile(ms, 50);
    state.counters["p95_ms"] = bench::Percentile(ms, 95);
    state.counters["p99_ms"] = bench::Percentile(ms, 99);
    eng::World::Get().ResetForTests();
    eng::InstallRenderPass(nullptr);
    eng::Graphics::SetRenderer(nullptr);
    fs::remove_all(dir);
}

BENCHMARK(BM_MenuPopupFrame)->Args({1280, 720})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
