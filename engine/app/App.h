// The main loop: a windowed SDL runner (window, event pump, frame limiter) and a headless one
// (fixed dt, silent audio, no drawing but the last frame when --screenshot asks for it). Both
// stop at --frames N, on a quit or on SIGINT/SIGTERM, write the screenshot of the last frame and
// deliver pause, focus and quit to every behaviour (the quit save runs on every way out).
#pragma once
#include <functional>

#include "engine/app/Options.h"

namespace eng {

class App {
public:
    // Runs until quit or --frames; `boot` runs once after the window, renderer, data folder and
    // log exist (load the start scene there). Returns the process exit code.
    static int Run(const AppOptions& options, const std::function<bool()>& boot);
    static const AppOptions& options();
    // Ends the run after the current frame; a non-zero code becomes the process's exit status
    // (a start-up that cannot go on).
    static void Quit(int exitCode = 0);
    static bool quitting();
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void SetVSync(bool on);
    // Screen dots per inch; 0 when the platform does not know.
    static float Dpi();
    // Raw platform events (an SDL_Event*) for the input module, before the app handles them.
    static void SetEventSink(std::function<void(const void* sdlEvent)> sink);
    // Fixed frame time of headless runs.
    static constexpr float kHeadlessDt = 1.f / 45.f;
};

}  // namespace eng
