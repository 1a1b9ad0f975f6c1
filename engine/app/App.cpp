// Runner implementation over SDL.
#include "engine/app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/StopSignals.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
AppOptions gOptions;
bool gQuit = false;
int gExitCode = 0;
int gTargetFps = 45;
bool gVSync = false;
std::function<void(const void*)> gSink;
std::unique_ptr<Renderer> gRenderer;

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose (dummy, x11, wayland...)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void InstallFrameHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    FrameHooks::Add(FramePhase::Render, -1000, [] {
        if (Renderer* r = Graphics::renderer()) {
            r->BeginFrame();
            r->Clear(Color(0.05f, 0.06f, 0.09f, 1));
        }
    }, "app.clear");
    FrameHooks::Add(FramePhase::EndOfFrame, 1000, [] {
        if (Renderer* r = Graphics::renderer()) r->Present();
    }, "app.present");
}

void HandleEvent(const SDL_Event& e) {
    if (gSink) gSink(&e);
    World& w = World::Get();
    switch (e.type) {
        case SDL_QUIT: gQuit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: w.BroadcastPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: w.BroadcastPause(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: w.BroadcastFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: w.BroadcastFocus(false); break;
                default: break;
            }
            break;
        default: break;
    }
}

// A run without --seed draws differently every time; the seed is logged so it can be repeated.
uint64_t ClockSeed() {
    auto t = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(t) ^ (static_cast<uint64_t>(::getpid()) << 32);
}

bool Prepare(const AppOptions& o) {
    if (!o.dataDir.empty()) SetDataFolder(o.dataDir);
    std::string data = DataFolder();
    if (!data.empty()) log::SetFile(data + "/korvane.log");
    const uint64_t seed = o.seed ? *o.seed : ClockSeed();
    Random::InitState(seed);
    log::Info("starting Korvane (", o.headless ? "headless" : "windowed", "), random seed ", seed);
    return true;
}

// The screenshot's folder must take a file: found out before the run, not after it.
bool ScreenshotWritable(const std::string& file) {
    if (file.empty()) return true;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

bool FramesDone(int frame) { return gOptions.frames >= 0 && frame >= gOptions.frames; }

// Asked to stop: the window closed, the game quit, or a stop signal arrived.
bool Stopping() {
    if (stop_signals::Requested() && !gQuit) {
        log::Info("stop signal ", stop_signals::Signal(), ": quitting");
        gQuit = true;
    }
    return gQuit;
}

// The screenshot is the last frame drawn, whenever the run ends. A run that ends before the
// frame --frames named still writes it, and still fails: the picture is not the one asked for.
int WriteScreenshot(int frame) {
    if (gOptions.screenshot.empty()) return 0;
    if (!gRenderer || !SaveScreenshot(*gRenderer, gOptions.screenshot)) {
        log::Error("screenshot failed: ", gOptions.screenshot);
        return 1;
    }
    if (gOptions.frames >= 0 && frame < gOptions.frames) {
        log::Error("the run ended at frame ", frame, ", before frame ", gOptions.frames,
                   ": the screenshot holds the last frame: ", gOptions.screenshot);
        return 1;
    }
    log::Info("screenshot written: ", gOptions.screenshot);
    return 0;
}

int Shutdown(int code) {
    if (code == 0) code = gExitCode;
    World::Get().BroadcastQuit();
    Audio::Shutdown();
    Graphics::SetRenderer(nullptr);
    gRenderer.reset();
    log::Info("stopped");
    log::SetFile("");
    return code;
}
}  // namespace

const AppOptions& App::options() { return gOptions; }
void App::Quit(int exitCode) {
    gQuit = true;
    if (exitCode != 0) gExitCode = exitCode;
}
bool App::quitting() { return gQuit; }
void App::SetTargetFrameRate(int fps) { gTargetFps = fps; }
int App::targetFrameRate() { return gTargetFps; }
void App::SetVSync(bool on) { gVSync = on; }
void App::SetEventSink(std::function<void(const void*)> sink) { gSink = std::move(sink); }

float App::Dpi() {
    float ddpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 1) return ddpi;
    return 0;
}

int App::Run(const AppOptions& o, const std::function<bool()>& boot) {
    gOptions = o;
    gQuit = false;
    gExitCode = 0;
    if (!ScreenshotWritable(o.screenshot)) {
        std::fprintf(stderr, "korvane: --screenshot %s: its folder does not exist or cannot be written\n",
                     o.screenshot.c_str());
        return 2;
    }
    stop_signals::Install();
    Prepare(o);
    InstallFrameHooks();

    if (o.headless) {
        // No sound device for a run nobody hears (and no device errors on machines without one).
        Audio::Init(Audio::Mode::Silent);
        gRenderer = o.screenshot.empty() ? CreateNullRenderer(o.width, o.height)
                                         : CreateSoftwareRenderer(o.width, o.height);
        Graphics::SetRenderer(gRenderer.get());
        InstallRenderPass(gRenderer.get());
        Camera::SetScreenSize(o.width, o.height);  // the render pass, which sets it, rarely runs
        if (!boot()) return Shutdown(1);
        int frame = 0;
        while (!Stopping()) {
            // Nobody sees a headless frame: none is drawn but the last, for the screenshot.
            World::Get().Step(kHeadlessDt, false);
            ++frame;
            if (FramesDone(frame)) break;
        }
        if (!o.screenshot.empty()) FrameHooks::Run(FramePhase::Render);  // the last frame as it stands
        return Shutdown(WriteScreenshot(frame));
    }

    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "korvane: no display found. Run it inside a desktop session, under a virtual display\n"
                     "(for example: xvfb-run -a ./play.sh), or pass --headless.\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours, so both runners stop alike
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "korvane: cannot open the video system: %s\n", SDL_GetError());
        return 2;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, flags);
    if (!window) {
        std::fprintf(stderr, "korvane: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    gRenderer = CreateSdlRenderer(window, !o.software);
    if (!gRenderer) {
        std::fprintf(stderr, "korvane: cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 2;
    }
    log::Info("renderer: ", gRenderer->backendName());
    Audio::OpenInBackground();  // ready by the first sound, which would otherwise wait for it
    Graphics::SetRenderer(gRenderer.get());
    InstallRenderPass(gRenderer.get());
    if (!boot()) {
        Shutdown(1);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    // Mouse, touch and keys reach the input module unless the game routes them itself.
    if (!gSink) gSink = [](const void* e) { FeedSdlEvent(e); };
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    while (!Stopping()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (Stopping()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        World::Get().Step(dt, true);
        ++frame;
        // Hidden through the boot and shown once the first frame (the start scene's first screen)
        // is drawn: no empty window while the content loads.
        if (frame == 1) SDL_ShowWindow(window);
        if (FramesDone(frame)) break;
        if (gTargetFps > 0) {
            double budget = 1.0 / gTargetFps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(freq);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    int code = Shutdown(WriteScreenshot(frame));
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace eng
