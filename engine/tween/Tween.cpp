// Tween timing: delay, loops (restart / yoyo), completion and kill callbacks.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

// Turns elapsed seconds into a loop index and a fraction, then passes the eased fraction to the
// derived class's Render. Advance adds frame time and calls Goto, which handles the delay, the
// one-time Startup, loop changes and completion. Kill can jump to the end first. Both finish in
// Die, which marks the tween dead and fires onKill_.
Tween::Tween(float duration, Ease defaultEase) : duration_(std::max(0.0f, duration)), ease_(defaultEase) {}

Tween& Tween::SetDelay(float seconds) { delay_ = std::max(0.0f, seconds); return *this; }
Tween& Tween::SetEase(Ease ease) { ease_ = ease; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; return *this; }
Tween& Tween::SetTarget(TweenTarget target) { target_ = std::move(target); return *this; }
Tween& Tween::OnStart(Callback fn) { onStart_ = std::move(fn); return *this; }
Tween& Tween::OnUpdate(Callback fn) { onUpdate_ = std::move(fn); return *this; }
Tween& Tween::OnComplete(Callback fn) { onComplete_ = std::move(fn); return *this; }
Tween& Tween::OnKill(Callback fn) { onKill_ = std::move(fn); return *this; }

float Tween::FullDuration() const { return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_); }

int Tween::LoopCount() const { return (loops_ < 0 && parent_) ? 1 : loops_; }

void Tween::RenderLoop(int loop, float fraction) {
    bool back = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // The ease is applied after mirroring, so the way back retraces the same curve: on loop 1,
    // fraction 0.25 renders the eased 0.75.
    Render(EaseValue(ease_, back ? 1 - fraction : fraction));
}

void Tween::Advance(float dt) {
    if (killed_ || paused_) return;
    Goto(elapsed_ + dt);
    if (complete_ && !killed_) Die();
}

void Tween::Goto(float time) {
    elapsed_ = time;
    if (time < delay_) {
        // Before the first start no start values have been read, so there is nothing to rewind to;
        // atStart_ keeps the rewind to one render.
        if (started_ && !atStart_) {
            RenderLoop(0, 0);
            lastLoop_ = 0;
        }
        atStart_ = true;
        complete_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    atStart_ = false;
    float t = time - delay_;
    int loops = LoopCount();
    bool finished = false;
    int loop = 0;
    float fraction = 1;
    // Avoids dividing by zero: a zero-length tween finishes at once at the end of its last loop,
    // even when set to loop forever.
    if (duration_ <= 0) {
        finished = true;
        loop = std::max(loops, 1) - 1;
    } else if (loops > 0 && t >= duration_ * static_cast<float>(loops)) {
        finished = true;
        loop = loops - 1;
    } else {
        loop = static_cast<int>(std::floor(t / duration_));
        if (loops > 0) loop = std::min(loop, loops - 1);
        // With duration 2 and t 5, loop is 2 and fraction 0.5.
        fraction = std::clamp((t - duration_ * static_cast<float>(loop)) / duration_, 0.0f, 1.0f);
    }
    if (loop != lastLoop_) {
        // Close the loop we leave, so sequences fire what remained of it, then rewind.
        if (loop > lastLoop_) {
            RenderLoop(lastLoop_, 1);
            // Neighbouring yoyo loops meet at the same value, so only Restart needs the rewind.
            if (loopType_ == LoopType::Restart) RenderLoop(loop, 0);
        } else {
            RenderLoop(lastLoop_, 0);
        }
        lastLoop_ = loop;
    }
    RenderLoop(loop, fraction);
    if (onUpdate_) onUpdate_();
    if (!finished) {
        // Moving back re-arms completion, so onComplete_ can fire again on a replay.
        complete_ = false;
    } else if (!complete_) {
        complete_ = true;
        if (onComplete_) onComplete_();
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        if (!started_) {
            started_ = true;
            Startup();
            if (onStart_) onStart_();
        }
        // Infinite loops end at the forward end of the loop they are in.
        int loop = loops_ > 0 ? loops_ - 1 : (loopType_ == LoopType::Yoyo ? 0 : lastLoop_);
        atStart_ = false;
        lastLoop_ = loop;
        // With two yoyo loops this is loop 1, which runs backwards, so it renders eased position
        // 0.
        RenderLoop(loop, 1);
        if (onUpdate_) onUpdate_();
        complete_ = true;
        if (onComplete_) onComplete_();
    }
    Die();
}

void Tween::Die() {
    if (killed_) return;
    // Set before the callback, so a Kill from inside onKill_ returns at once.
    killed_ = true;
    if (Callback fn = std::move(onKill_)) fn();
}

void Tween::ReleaseCallbacks() {
    onStart_ = onUpdate_ = onComplete_ = onKill_ = nullptr;
}

}  // namespace eng
