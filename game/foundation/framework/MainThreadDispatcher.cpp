// Dispatcher queue and its per-frame drain.
#include "foundation/framework/MainThreadDispatcher.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

KORVANE_COMPONENT(MainThreadDispatcher);

void MainThreadDispatcher::Enqueue(std::function<eng::Routine()> factory) {
    std::lock_guard lock(mutex_);
    executionQueue_.push_back({nullptr, std::move(factory)});
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    executionQueue_.push_back({std::move(action), nullptr});
}

eng::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> a) {
    if (a) a();
    co_await eng::NextFrame{};
}

void MainThreadDispatcher::Update() {
    std::deque<Item> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(executionQueue_);
    }
    while (!batch.empty()) {
        Item item = std::move(batch.front());
        batch.pop_front();
        try {
            // An action is the first step of its wrapper routine, run here so that its failure
            // is the drain's; the wrapper's one-frame wait after it has nothing to do.
            if (item.action)
                item.action();
            else if (item.routine)
                StartCoroutine(item.routine());  // on the dispatcher that drains
        } catch (const std::exception& e) {
            // A failing action ends this drain; what is left runs next frame, in order, before
            // anything queued since.
            eng::log::Error("dispatched action failed: ", e.what());
            std::lock_guard lock(mutex_);
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) executionQueue_.push_front(std::move(*it));
            return;
        }
    }
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(mutex_);
    return executionQueue_.size();
}
