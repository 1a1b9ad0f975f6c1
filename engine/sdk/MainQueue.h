// How the stand-ins get back to the main thread and wait out their delays. Posting works from
// any thread; a frame hook (installed on the main thread by EnsureHook) pumps once at the start of
// each frame: first the main-thread callbacks posted before the pump (one posted meanwhile waits
// for the next frame), then the delayed jobs whose time has come, handed to their executor.
// Delays count unscaled frame time from the first pump that sees them, so a headless run and a
// windowed one see the same order of events.
#pragma once
#include <functional>
#include <memory>

#include "engine/sdk/TaskSystem.h"

namespace eng::sdk {

void PostMain(std::function<void()> callback);
// `job` goes to `executor` after `seconds`; at once when seconds <= 0. Dropped if the executor is gone.
void PostAfter(double seconds, std::weak_ptr<Executor> executor, std::function<void()> job);
// One pump at `unscaledNow` (the hook's body; tests without frames call it themselves).
void Pump(double unscaledNow);
void EnsureHook();
// Drops every pending callback and delayed job (new stand-ins, tests).
void ClearPending();
bool IsMainThread();

}  // namespace eng::sdk
