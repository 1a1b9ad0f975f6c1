// Service start-up: the waiting list and the check's completion.
#include "services/FirebaseInstance.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/StandIns.h"

namespace {
// Keeps the process-wide start-up state and decides, for a caller, whether to run its callback
// now, queue it, or queue it and start the dependency check. The mutex guards the waiting list,
// the in-progress flag and the generation, while hasInstance is atomic so that HasInstance can
// read it without locking. OnCheckDone closes the cycle by publishing the instance and draining
// the list, or by clearing the flag so that another call can retry.
struct State {
    std::mutex mutex;
    std::shared_ptr<const eng::sdk::ServiceApp> sInstance;
    std::atomic<bool> hasInstance{false};
    std::vector<std::function<void()>> EventOnInitSuccess;
    bool sIsInitializing = false;
    // A check started before a reset finds another generation and changes nothing.
    unsigned generation = 0;
};
// Made before main, so a check ending on a worker while the process exits still finds it.
State gState;
State& S() { return gState; }

void OnCheckDone(unsigned generation, std::shared_ptr<const eng::sdk::ServiceApp> app,
                 eng::sdk::DependencyStatus status) {
    State& s = S();
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(s.mutex);
        // A check started in generation 0 that ends after a reset to 1 stops here, so it cannot
        // clear the flag of a newer check or release its callbacks.
        if (generation != s.generation) return;
        if (status == eng::sdk::DependencyStatus::Available) {
            s.sInstance = std::move(app);
            s.hasInstance.store(true);
            // Swapping the list out under the lock lets the callbacks run after it is released;
            // one that calls ChecAndTryInit again would otherwise deadlock on this mutex.
            ready.swap(s.EventOnInitSuccess);
        }
        s.sIsInitializing = false;
    }
    if (status != eng::sdk::DependencyStatus::Available) {
        eng::log::Error("Could not resolve all Firebase dependencies: ", eng::sdk::ToString(status));
        return;
    }
    for (auto& callback : ready) callback();
}
}  // namespace

bool FirebaseInstance::HasInstance() {
    return S().hasInstance.load();
}

void FirebaseInstance::ChecAndTryInit(std::function<void()> callback) {
    State& s = S();
    enum class Decision { RunNow, Wait, StartCheck } decision;
    unsigned generation = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.hasInstance.load()) {
            decision = Decision::RunNow;
        } else {
            // Queued before the check starts, so even an immediate completion finds it. An empty
            // callback is not queued but can still start the check.
            if (callback) s.EventOnInitSuccess.push_back(std::move(callback));
            decision = s.sIsInitializing ? Decision::Wait : Decision::StartCheck;
            // Claimed under the same lock as the decision, so of two simultaneous first callers
            // one starts the check and the other waits.
            s.sIsInitializing = true;
            generation = s.generation;
        }
    }
    if (decision == Decision::RunNow) {
        if (callback) callback();
        return;
    }
    if (decision == Decision::Wait) return;
    auto core = eng::sdk::Current()->core;
    // The continuation holds nothing that holds the workers: a check that never runs frees cleanly.
    core->CheckAndFixDependenciesAsync().ContinueWith(
        [generation, app = core->DefaultInstance()](const eng::sdk::DependencyStatus& status) {
            OnCheckDone(generation, app, status);
        });
}

void FirebaseInstance::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.generation;
    s.sInstance.reset();
    s.hasInstance.store(false);
    s.EventOnInitSuccess.clear();
    s.sIsInitializing = false;
}

bool FirebaseInstance::IsInitializing() {
    std::lock_guard lock(S().mutex);
    return S().sIsInitializing;
}

size_t FirebaseInstance::WaitingCount() {
    std::lock_guard lock(S().mutex);
    return S().EventOnInitSuccess.size();
}
