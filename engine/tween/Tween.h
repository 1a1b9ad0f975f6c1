// The base of every tween and sequence: timing (delay, duration, loops), easing, scaled or
// unscaled update, callbacks and killing. A tween is played by a TweenRunner or nested in a
// Sequence, never both; time only moves through the runner (or the owning sequence).
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

class Sequence;
class TweenRunner;

class Tween {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: 1 plays once, -1 forever (inside a sequence, -1 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: driven by unscaled time, so it keeps running while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(TweenTarget target);
    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);

    // Ends the tween. complete=true first jumps to the end value and fires OnComplete.
    // OnKill fires either way, once. Killing a dead tween does nothing.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return complete_; }
    bool IsUnscaled() const { return unscaled_; }
    const TweenTarget& target() const { return target_; }
    float Delay() const { return delay_; }
    // Length of one loop, without the delay.
    float Duration() const { return duration_; }
    // Delay plus every loop; infinite loops count once.
    float FullDuration() const;
    float Elapsed() const { return elapsed_; }

protected:
    explicit Tween(float duration, Ease defaultEase);
    // Reads the start values; runs once, when the delay has passed.
    virtual void Startup() {}
    // Shows the state at an eased position of one loop (0 = start, 1 = end).
    virtual void Render(float position) = 0;
    void SetDuration(float d) { duration_ = d; }
    // Drops the callbacks (and what they captured) once nothing can call them any more.
    virtual void ReleaseCallbacks();

private:
    friend class Sequence;
    friend class TweenRunner;

    // Advances a runner-played tween.
    void Advance(float dt);
    // Puts the tween at `time` seconds from its creation (delay included). Fires callbacks
    // on the way; may move backwards when a sequence rewinds or plays back.
    void Goto(float time);
    void RenderLoop(int loop, float fraction);
    int LoopCount() const;
    void Die();

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    bool unscaled_ = false;
    TweenTarget target_;
    Callback onStart_, onUpdate_, onComplete_, onKill_;

    float elapsed_ = 0;
    int lastLoop_ = 0;
    bool started_ = false;
    bool atStart_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool completing_ = false;
    const Sequence* parent_ = nullptr;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace eng
