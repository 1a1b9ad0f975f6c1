// Main-thread callbacks and frame-time delays of the stand-ins.
#include "engine/sdk/MainQueue.h"

#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace eng::sdk {
namespace {
// Static initialisation runs on the process's main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Delayed {
    double seconds;
    double dueAt;  // NaN until a pump has seen it
    std::weak_ptr<Executor> executor;
    std::function<void()> job;
};

struct Pending {
    std::mutex mutex;
    std::vector<std::function<void()>> main;
    std::vector<Delayed> delayed;
};
Pending& State() {
    static Pending p;
    return p;
}
}  // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

void PostMain(std::function<void()> callback) {
    std::lock_guard lock(State().mutex);
    State().main.push_back(std::move(callback));
}

void PostAfter(double seconds, std::weak_ptr<Executor> executor, std::function<void()> job) {
    if (!(seconds > 0)) {
        if (auto e = executor.lock()) e->Post(std::move(job));
        return;
    }
    std::lock_guard lock(State().mutex);
    State().delayed.push_back({seconds, std::nan(""), std::move(executor), std::move(job)});
}

void Pump(double unscaledNow) {
    std::vector<std::function<void()>> main;
    std::vector<Delayed> due;
    {
        std::lock_guard lock(State().mutex);
        main.swap(State().main);
        auto& delayed = State().delayed;
        for (auto it = delayed.begin(); it != delayed.end();) {
            if (std::isnan(it->dueAt)) it->dueAt = unscaledNow + it->seconds;
            if (it->dueAt <= unscaledNow) {
                due.push_back(std::move(*it));
                it = delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& fn : main) RunJob(fn);
    for (auto& d : due)
        if (auto e = d.executor.lock()) e->Post(std::move(d.job));
}

void EnsureHook() {
    // Made before the worker pool, so it outlives the pool at exit.
    State();
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(
        FramePhase::Input, 0, [] { Pump(Time::unscaledTimeExact()); }, "sdk.pump");
}

void ClearPending() {
    std::vector<std::function<void()>> main;
    std::vector<Delayed> delayed;
    std::lock_guard lock(State().mutex);
    main.swap(State().main);
    delayed.swap(State().delayed);
    // Freed after the lock is released: a job's captures may post on their way out.
}

}  // namespace eng::sdk
