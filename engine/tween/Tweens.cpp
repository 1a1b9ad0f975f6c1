// The global runner and the non-template factories.
#include "engine/tween/Tweens.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace eng::Tweens {

// Owns the one shared runner and builds tweens that are already on it when the caller gets them.
// The first call to Runner creates it and hooks it into the frame loop. Factories attach the
// target, add the tween and return it, so delay, ease and callbacks can still be set before its
// first step.
TweenRunner& Runner() {
    static TweenRunner runner;
    // Tweens advance in the main loop after LateUpdate, once the first tween exists.
    static const bool hooked = [] {
        // The initialiser of hooked runs once, so repeated Runner calls do not register the step
        // again.
        FrameHooks::Add(FramePhase::AfterLateUpdate, 0,
                        [] { runner.Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, "tweens");
        return true;
    }();
    (void)hooked;
    return runner;
}

// Steps the same runner as the frame hook, so calling this in a frame where the hook also runs
// advances the tweens twice.
void Update(float dt, float unscaledDt) { Runner().Update(dt, unscaledDt); }

std::shared_ptr<ValueTween<float>> Virtual(float from, float to, float duration, std::function<void(float)> set) {
    // No getter is needed because From supplies the start. With no target set, Kill by key cannot
    // find this tween; the returned pointer or KillAll can.
    auto t = std::make_shared<ValueTween<float>>(nullptr, std::move(set), to, duration);
    t->From(from);
    Runner().Add(t);
    return t;
}

std::shared_ptr<ValueTween<float>> FadeAlpha(TweenTarget target, std::function<Color()> get,
                                             std::function<void(Color)> set, float alpha, float duration) {
    auto getAlpha = [get] { return get ? get().a : 0.0f; };
    // Reads the current colour on each write, so red, green and blue changes made elsewhere during
    // the fade are kept.
    auto setAlpha = [get, set](float a) {
        if (!set) return;
        Color c = get ? get() : Color{};
        c.a = a;
        set(c);
    };
    return To<float>(std::move(target), getAlpha, setAlpha, alpha, duration);
}

std::shared_ptr<JumpTween> Jump(TweenTarget target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                                Vector3 end, float power, int jumps, float duration) {
    auto t = std::make_shared<JumpTween>(std::move(get), std::move(set), end, power, jumps, duration);
    // SetTarget returns a plain Tween&, so it is called apart to keep the JumpTween pointer for
    // the caller.
    t->SetTarget(std::move(target));
    Runner().Add(t);
    return t;
}

std::shared_ptr<ShakeTween> Shake(TweenTarget target, std::function<Vector3()> get,
                                  std::function<void(Vector3)> set, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(ShakeTween::Kind::Shake, std::move(get), std::move(set), strength,
                                          duration, vibrato, randomness, fadeOut);
    t->SetTarget(std::move(target));
    Runner().Add(t);
    return t;
}

std::shared_ptr<ShakeTween> Punch(TweenTarget target, std::function<Vector3()> get,
                                  std::function<void(Vector3)> set, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    // The last argument has no effect on a punch, whose Render fades by 1 - p regardless.
    auto t = std::make_shared<ShakeTween>(ShakeTween::Kind::Punch, std::move(get), std::move(set), punch,
                                          duration, vibrato, elasticity, true);
    t->SetTarget(std::move(target));
    Runner().Add(t);
    return t;
}

SequencePtr NewSequence(TweenTarget target) {
    auto s = std::make_shared<Sequence>();
    s->SetTarget(std::move(target));
    // Tweens already playing here may be nested later: once parent_ is set, the runner skips them
    // and sweeps them out.
    Runner().Add(s);
    return s;
}

}  // namespace eng::Tweens
