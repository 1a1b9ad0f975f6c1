// The routine scheduler: trampoline resumption, waits, stops and the sweep of dead frames.
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// Runs each started routine as a stack of coroutine frames, with the innermost awaited child on
// top. Start builds a task and runs it at once; the await_suspend hooks record in that task why
// the routine paused, and ResumeAll later asks Ready and calls Run again. Awaiting a child pushes
// its handle onto the task's stack, which then owns the frame, and Run's loop resumes it. Stop and
// StopOwner set a flag, and Sweep destroys the flagged frames once depth_ is back at zero.
void Routine::ChildAwaiter::await_suspend(Handle h) {
    parent = h;
    RoutineTask* task = h.promise().task;
    child.promise().task = task;
    task->stack.push_back(child);
    task->childPushed = true;
    child = {};
}

// Runs in the parent after Run has popped the finished child, so a child's exception surfaces at
// the parent's co_await. For an invalid child await_suspend never ran, parent is null and nothing
// is thrown.
void Routine::ChildAwaiter::await_resume() {
    if (parent && parent.promise().childError) {
        auto e = parent.promise().childError;
        parent.promise().childError = nullptr;
        std::rethrow_exception(e);
    }
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait w) {
    if (h.promise().task) h.promise().task->wait = std::move(w);
}
}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) {
    detail::SetWait(h, {RoutineWait::Kind::Frame, 0, Time::frameCount(), {}});
}
// Awaiting 0.5 s at scaled time 2.0 in frame 10 stores until = 2.5 and frame = 10.
void WaitForSeconds::await_suspend(Routine::Handle h) {
    detail::SetWait(h, {RoutineWait::Kind::Scaled, Time::timeExact() + seconds, Time::frameCount(), {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    detail::SetWait(h, {RoutineWait::Kind::Unscaled, Time::unscaledTimeExact() + seconds, Time::frameCount(), {}});
}
void WaitUntil::Awaiter::await_suspend(Routine::Handle h) {
    // Copied, not moved: a named wait may be awaited again.
    detail::SetWait(h, {RoutineWait::Kind::Until, 0, Time::frameCount(), w.pred_});
}

RoutineScheduler::~RoutineScheduler() { StopAllForTests(); }

CoroutineId RoutineScheduler::Start(Behaviour* owner, Routine r) {
    if (!r.valid()) return 0;
    if (!owner || owner->IsDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        log::Warning("routine not started: its object is inactive or destroyed");
        return 0;
    }
    // Held by pointer because promises keep the task's address, while tasks_ may reallocate when a
    // running routine starts another.
    auto t = std::make_unique<RoutineTask>();
    // Ids begin at 1, which leaves 0 free to mean "not started".
    t->id = ++next_;
    t->owner = owner;
    Routine::Handle h = r.Release();
    h.promise().task = t.get();
    t->stack.push_back(h);
    RoutineTask& ref = *t;
    CoroutineId id = t->id;
    tasks_.push_back(std::move(t));
    Run(ref);
    if (depth_ == 0) Sweep();  // may free a routine that ended before its first wait
    return id;
}

// Resumes the top frame until the routine waits, ends or is stopped. A pushed child or a finished
// one loops again in the same call, so neither costs a frame.
void RoutineScheduler::Run(RoutineTask& t) {
    ++depth_;
    while (!t.stopped && !t.stack.empty()) {
        Routine::Handle h = t.stack.back();
        t.wait = {};
        t.childPushed = false;
        h.resume();
        if (t.childPushed) continue;
        if (h.done()) {
            // Taken out first: the promise holding the error dies with the frame.
            std::exception_ptr err = h.promise().error;
            h.destroy();
            t.stack.pop_back();
            if (t.stack.empty()) {
                if (err) {
                    try {
                        std::rethrow_exception(err);
                    } catch (const std::exception& e) {
                        log::Error("routine failed: ", e.what());
                    } catch (...) {
                        log::Error("routine failed with an unknown error");
                    }
                }
                break;
            }
            // Null when the child succeeded; otherwise the parent's await_resume rethrows it.
            t.stack.back().promise().childError = err;
            continue;
        }
        break;
    }
    --depth_;
}

bool RoutineScheduler::Ready(const RoutineTask& t) const {
    const RoutineWait& w = t.wait;
    if (w.kind == RoutineWait::Kind::None) return true;
    // Keeps a wait from ending in the frame it began, even one of 0 s or with a predicate that is
    // already true.
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Frame: return true;
        // The small tolerance keeps rounding in the summed clock from delaying the resume by a
        // frame.
        case RoutineWait::Kind::Scaled: return Time::timeExact() >= w.until - 1e-9;
        case RoutineWait::Kind::Unscaled: return Time::unscaledTimeExact() >= w.until - 1e-9;
        case RoutineWait::Kind::Until: return !w.pred || w.pred();
        default: return true;
    }
}

void RoutineScheduler::ResumeAll() {
    // Routines started during this pass lie beyond n; Start has already run them up to their first
    // wait.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->stopped || t->stack.empty()) continue;
        if (t->owner->IsDestroyed() || !t->owner->gameObject()->activeInHierarchy()) {
            t->stopped = true;
            continue;
        }
        bool ready;
        try {
            ready = Ready(*t);
        } catch (const std::exception& e) {
            log::Error("routine wait condition failed: ", e.what());
            t->stopped = true;
            continue;
        }
        if (ready) Run(*t);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ != 0) return;
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_)
        if (t->stopped || t->stack.empty()) dead.push_back(std::move(t));
    if (dead.empty()) return;
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
    // Destroying frames runs their locals' destructors, which may start routines: tasks_ is
    // already consistent here.
    for (auto& t : dead)
        while (!t->stack.empty()) {
            // Innermost frame first, since a child may hold references into its parent's frame.
            t->stack.back().destroy();
            t->stack.pop_back();
        }
}

// A routine may stop itself: Sweep does nothing while it runs, and Run's loop sees the flag at the
// next suspension.
void RoutineScheduler::Stop(CoroutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
    Sweep();
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAllForTests() {
    for (auto& t : tasks_) t->stopped = true;
    int saved = depth_;
    depth_ = 0;
    Sweep();
    depth_ = saved;
}

// Skips tasks that are stopped or finished but not yet swept.
size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (!t->stopped && !t->stack.empty()) ++n;
    return n;
}

bool RoutineScheduler::IsRunning(CoroutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id) return !t->stopped && !t->stack.empty();
    return false;
}

}  // namespace eng
