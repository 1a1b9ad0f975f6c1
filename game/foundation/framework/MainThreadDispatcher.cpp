// Dispatcher queue and its per-frame drain.
#include "foundation/framework/MainThreadDispatcher.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

KORVANE_COMPONENT(MainThreadDispatcher);

void MainThreadDispatcher::Enqueue(std::function<eng::Routine()> factory) {
    std::lock_guard lock(mutex_);
    executionQueue_.push_back(std::move(factory));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(std::function<eng::Routine()>([action = std::move(action)] { return ActionWrapper(action); }));
}

eng::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> a) {
    if (a) a();
    co_await eng::NextFrame{};
}

void MainThreadDispatcher::Update() {
    std::deque<std::function<eng::Routine()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(executionQueue_);
    }
    while (!batch.empty()) {
        auto factory = std::move(batch.front());
        batch.pop_front();
        try {
            if (factory) StartCoroutine(factory());
        } catch (const std::exception& e) {
            // A failing action ends this drain; what is left runs next frame, in order.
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
