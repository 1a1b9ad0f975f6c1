// The thread pool, the manual executor and the process-wide pool.
#include "engine/sdk/TaskSystem.h"

#include <exception>

#include "engine/core/Log.h"

namespace eng::sdk {

void RunJob(const std::function<void()>& job) {
    try {
        if (job) job();
    } catch (const std::exception& e) {
        log::Error("worker job failed: ", e.what());
    } catch (...) {
        log::Error("worker job failed");
    }
}

ThreadPool::ThreadPool(int workers) {
    for (int i = 0; i < (workers < 1 ? 1 : workers); ++i)
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

ThreadPool::~ThreadPool() {
    for (auto& w : workers_) w.request_stop();
    wake_.notify_all();
    workers_.clear();  // joins
}

void ThreadPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadPool::Work(std::stop_token stop) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        RunJob(job);
    }
}

void ManualExecutor::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
}

size_t ManualExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

size_t ManualExecutor::Run(bool all) {
    size_t ran = 0;
    std::thread worker([this, all, &ran] {
        for (;;) {
            std::function<void()> job;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            RunJob(job);
            ++ran;
            if (!all) return;
        }
    });
    worker.join();
    return ran;
}

size_t ManualExecutor::RunAll() {
    return Run(true);
}

bool ManualExecutor::RunNext() {
    return Run(false) > 0;
}

std::shared_ptr<Executor> DefaultExecutor() {
    // Made on first use, after the statics the jobs touch, so it is joined (on the main thread, at
    // exit) before they go. References never own it: a job dropping the last one would otherwise
    // end the pool on its own worker.
    static ThreadPool pool(2);
    return std::shared_ptr<Executor>(&pool, [](Executor*) {});
}

}  // namespace eng::sdk
