// Start-up: from launch to the main menu on screen, fresh (an empty data folder: no save, nothing
// cached) and returning (a data folder a earlier run left with a played save). Each run is a new
// process (this executable started again as a child) on a window, so needs a display
// (xvfb-run -a). Reported in milliseconds from the launch, medians over the runs: the window
// made (the boot starts), the first frame drawn, the splash on screen (-1: never shown), the main
// menu on screen, how long the window was on the screen empty (from being shown to the first
// frame drawn while shown), the frames shown with no screen at all before the main menu, and how
// long the first sound after it waits for the audio device.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/StartScene.h"

extern char** environ;

namespace {

constexpr const char* kChildEnv = "KORVANE_BENCH_STARTUP";  // "run" or "prepare"
constexpr const char* kLaunchEnv = "KORVANE_BENCH_LAUNCH_NS";

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What one launch saw, in ms from the launch.
struct Launch {
    double boot = -1, firstFrame = -1, splash = -1, menu = -1, soundWait = -1, emptyWindow = -1;
    int empty = 0;
    bool ok = false;
};

// The child: the game's own windowed start-up, watched after every present.
int Child(const char* mode, const std::string& dataDir) {
    int64_t launch = std::atoll(std::getenv(kLaunchEnv));
    auto ms = [&] { return double(NowNs() - launch) / 1e6; };
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    bool prepare = std::strcmp(mode, "prepare") == 0;
    Launch l;
    // The child's only window: shown at the boot, or at some frame; empty until a frame is drawn
    // while it is shown.
    auto shown = [] {
        SDL_Window* w = SDL_GetWindowFromID(1);
        return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
    };
    double shownAt = -1, lastFrame = -1;
    eng::FrameHooks::Add(eng::FramePhase::Input, -2000, [&] {
        // Shown since the last frame ended (at its end, the longest it can have been empty).
        if (shownAt < 0 && shown()) shownAt = lastFrame >= 0 ? lastFrame : ms();
    });
    eng::FrameHooks::Add(eng::FramePhase::EndOfFrame, 2000, [&] {  // after the present
        double now = ms();
        if (l.firstFrame < 0) l.firstFrame = now;
        if (l.emptyWindow < 0 && shownAt >= 0) l.emptyWindow = now - shownAt;
        lastFrame = now;
        bool any = CanvasManager::GetCurrentMenu() != nullptr;
        bool splash = CanvasManager::IsSpecificUIShown("FlashScreen") != nullptr;
        bool menu = CanvasManager::IsSpecificUIShown("MainMenu") != nullptr;
        if (splash && l.splash < 0) l.splash = ms();
        if (!any) ++l.empty;
        if (menu) {
            l.menu = ms();
            eng::Audio::backend();  // what the first sound of the run would wait for
            l.soundWait = ms() - l.menu;
            if (prepare) GameData::I()->SetLastSelectFighter({0, 2});  // saved on quit: a returning player
            eng::App::Quit();
        }
    });
    eng::AppOptions options;
    options.dataDir = dataDir;
    options.frames = 45 * 20;  // a start-up that never reaches the main menu
    int code = eng::App::Run(options, [&] {
        l.boot = ms();
        if (shown()) shownAt = l.boot;
        return ContentIsSound() && LoadStartScene();
    });
    std::printf("%f %f %f %f %d %f %f\n", l.boot, l.firstFrame, l.splash, l.menu, l.empty, l.soundWait,
                l.emptyWindow);
    return code;
}

Launch Spawn(const char* mode, const std::string& dataDir) {
    Launch l;
    int out[2];
    if (pipe(out) != 0) return l;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildEnv) + "=" + mode);
    int64_t launch = NowNs();
    env.push_back(std::string(kLaunchEnv) + "=" + std::to_string(launch));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string dir = dataDir;
    char* argv[] = {self.data(), dir.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    std::istringstream in(text);
    in >> l.boot >> l.firstFrame >> l.splash >> l.menu >> l.empty >> l.soundWait >> l.emptyWindow;
    l.ok = rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !in.fail() && l.menu >= 0;
    return l;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool HasRealDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

void Run(benchmark::State& state, bool returning) {
    if (!HasRealDisplay()) return state.SkipWithError("no display (run under xvfb-run -a)");
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("korvane_bench_startup_" + std::to_string(getpid()));
    std::vector<double> boot, first, splash, menu, empty, soundWait, emptyWindow;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = base / std::to_string(run++);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (returning && !Spawn("prepare", dir.string()).ok)
            return state.SkipWithError("the preparing run failed");
        state.ResumeTiming();
        Launch l = Spawn("run", dir.string());
        if (!l.ok) return state.SkipWithError("a launch did not reach the main menu");
        boot.push_back(l.boot);
        first.push_back(l.firstFrame);
        splash.push_back(l.splash);
        menu.push_back(l.menu);
        empty.push_back(l.empty);
        soundWait.push_back(l.soundWait);
        emptyWindow.push_back(l.emptyWindow);
    }
    fs::remove_all(base);
    state.counters["window_ms"] = Median(boot);
    state.counters["first_frame_ms"] = Median(first);
    state.counters["splash_ms"] = Median(splash);
    state.counters["main_menu_ms"] = Median(menu);
    state.counters["empty_frames_before_menu"] = Median(empty);
    state.counters["first_sound_wait_ms"] = Median(soundWait);
    state.counters["empty_window_ms"] = Median(emptyWindow);
}

void BM_StartupFresh(benchmark::State& s) {
    Run(s, false);
}
void BM_StartupReturning(benchmark::State& s) {
    Run(s, true);
}
BENCHMARK(BM_StartupFresh)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupReturning)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* mode = std::getenv(kChildEnv)) return argc > 1 ? Child(mode, argv[1]) : 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
