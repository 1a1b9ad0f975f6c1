// Worker threads for the stand-ins' completions. An executor runs posted jobs off the main
// thread and never inside Post. ThreadPool is the game's; ManualExecutor (tests) runs its queue on
// a fresh thread only when told, so interleavings are real threads but chosen by the test.
// Task<T> is a one-shot result: its continuation runs on the thread that completes it, or, when the
// task is already complete, as a new job on the task's executor, never inside ContinueWith.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <variant>
#include <vector>

namespace eng::sdk {

class Executor {
public:
    virtual ~Executor() = default;
    // Any thread. The job runs later on a worker; a job that throws is logged and dropped.
    virtual void Post(std::function<void()> job) = 0;
};

class ThreadPool final : public Executor {
public:
    explicit ThreadPool(int workers = 2);
    // Running jobs finish; queued ones are dropped.
    ~ThreadPool() override;
    void Post(std::function<void()> job) override;

private:
    void Work(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::jthread> workers_;
};

class ManualExecutor final : public Executor {
public:
    void Post(std::function<void()> job) override;
    size_t Pending() const;
    // Runs the queue, jobs queued meanwhile included, on one new thread and returns once it is
    // empty: the number of jobs run.
    size_t RunAll();
    // Runs the oldest job alone on a new thread; false when there was none.
    bool RunNext();

private:
    size_t Run(bool all);
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// Runs one job, logging what it throws.
void RunJob(const std::function<void()>& job);

// The process-wide pool (two workers), made on first use and joined at exit.
std::shared_ptr<Executor> DefaultExecutor();

template <class T>
class TaskSource;

template <class T>
class Task {
public:
    Task() = default;
    bool valid() const { return static_cast<bool>(s_); }
    bool IsCompleted() const {
        std::lock_guard lock(s_->mutex);
        return s_->value.has_value();
    }
    // Only once completed.
    T Result() const {
        std::lock_guard lock(s_->mutex);
        return *s_->value;
    }
    // `next` runs once with the result (one continuation per task).
    void ContinueWith(std::function<void(const T&)> next) {
        std::unique_lock lock(s_->mutex);
        if (!s_->value) {
            s_->next = std::move(next);
            return;
        }
        T value = *s_->value;
        auto executor = s_->executor.lock();
        lock.unlock();
        if (executor) executor->Post([next = std::move(next), value] { next(value); });
    }

private:
    friend class TaskSource<T>;
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::function<void(const T&)> next;
        std::weak_ptr<Executor> executor;
    };
    std::shared_ptr<State> s_;
};

template <class T>
class TaskSource {
public:
    explicit TaskSource(const std::shared_ptr<Executor>& executor) {
        task_.s_ = std::make_shared<typename Task<T>::State>();
        task_.s_->executor = executor;
    }
    Task<T> task() const { return task_; }
    // Completes the task once (later calls do nothing); the continuation runs here, outside the lock.
    void SetResult(T value) {
        std::function<void(const T&)> next;
        {
            std::lock_guard lock(task_.s_->mutex);
            if (task_.s_->value) return;
            task_.s_->value = value;
            next = std::move(task_.s_->next);
            task_.s_->next = nullptr;
        }
        if (next) next(value);
    }

private:
    Task<T> task_;
};

// A task without a result.
using Done = std::monostate;

}  // namespace eng::sdk
