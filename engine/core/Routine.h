// Routines: C++20 coroutines started on a Behaviour, resumed once a frame by the scheduler.
// - A routine runs synchronously up to its first wait; a wait never ends in the frame it began
//   (even 0 s), scaled waits stand still at time scale 0.
// - It stops for good when its owner is destroyed or deactivated (not when only disabled).
// - Awaiting a child routine runs the child at once; frames are resumed from a loop
//   (a trampoline), so long chains of children never grow the stack.
// Traps: take routine parameters BY VALUE, and never call a capturing lambda coroutine as a
// temporary: both dangle after the first wait, and no compiler warns. Never write a capturing
// lambda inside a co_await expression (g++ 12 destroys it twice): build it in a statement of
// its own and await the named result.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;
        std::exception_ptr childError;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle h);
        void await_resume();
    };
    // Awaiting a child routine: `co_await Child(args);`
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}}; }

private:
    Handle h_;
};

struct RoutineWait {
    enum class Kind { None, Frame, Scaled, Unscaled, Until };
    Kind kind = Kind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> pred;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait w);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Scaled game seconds.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Unscaled seconds (runs on at time scale 0).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Tested once a frame, from the frame after the wait began. Name it before awaiting:
//   auto ready = WaitUntil([req] { return req->isDone(); });
//   co_await ready;
// g++ 12 destroys a capturing lambda twice when it is a temporary of the co_await expression
// itself (a double free seen under ASan), so awaiting a temporary WaitUntil does not compile.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> p) : pred_(std::move(p)) {}
    struct Awaiter {
        WaitUntil& w;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{*this}; }
    Awaiter operator co_await() && = delete;  // see above: name the wait first

private:
    std::function<bool()> pred_;
};
inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

using CoroutineId = uint64_t;

struct RoutineTask {
    CoroutineId id = 0;
    Behaviour* owner = nullptr;
    std::vector<Routine::Handle> stack;
    RoutineWait wait;
    bool stopped = false;
    bool childPushed = false;
};

// Owns every running routine. One per world.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    CoroutineId Start(Behaviour* owner, Routine r);
    void Stop(CoroutineId id);
    void StopOwner(const Behaviour* owner);
    // Resumes every routine whose wait is over, in start order.
    void ResumeAll();
    void StopAllForTests();
    size_t RunningCount() const;
    bool IsRunning(CoroutineId id) const;

private:
    void Run(RoutineTask& t);
    void Sweep();
    bool Ready(const RoutineTask& t) const;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    CoroutineId next_ = 0;
    int depth_ = 0;
};

}  // namespace eng
