// Hands work from worker threads to the main thread. Enqueue may be called from any thread;
// the queue is swapped out under a plain mutex and run outside the lock once a frame, so an
// action queued during a drain runs in the next drain. A failing action ends the drain and the
// rest of its batch runs at the next one, in order. The queue is process-wide and Enqueue
// touches no object, so a worker never reaches for the dispatcher; routines start on whichever
// dispatcher object drains them.
#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Routine.h"
#include "foundation/framework/Singleton.h"

class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
public:
    // Starts the routine made by `factory` on the dispatcher's object during the next drain.
    static void Enqueue(std::function<eng::Routine()> factory);
    // Runs `action` during the next drain (the first step of ActionWrapper).
    static void Enqueue(std::function<void()> action);
    static eng::Routine ActionWrapper(std::function<void()> a);

    void Update() override;
    static size_t PendingCount();

private:
    struct Item {
        std::function<void()> action;
        std::function<eng::Routine()> routine;
    };
    static inline std::mutex mutex_;
    static inline std::deque<Item> executionQueue_;
};
