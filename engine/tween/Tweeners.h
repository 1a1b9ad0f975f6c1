// Property tweens over getter/setter pairs, so any module's type plugs in without this one
// knowing it: values (float, Vector2, Vector3, Color), colour alpha fades, jumps, shakes and
// punches. Start values are read when the tween starts (after its delay); the end is exact.
#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace tween_detail {
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tween_detail

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration, Ease::OutQuad), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // Starts from this value instead of reading the getter.
    ValueTween& From(T start) {
        from_ = start;
        hasFrom_ = true;
        return *this;
    }
    // The end value is an offset from the start value.
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Works the end value out from the start value when the tween starts.
    ValueTween& SetEndFromStart(std::function<T(const T& start)> fn) {
        endFromStart_ = std::move(fn);
        return *this;
    }

protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : (get_ ? get_() : T{});
        to_ = endFromStart_ ? endFromStart_(start_) : (relative_ ? tween_detail::Add(start_, end_) : end_);
    }
    void Render(float p) override {
        if (set_) set_(p == 1.0f ? to_ : tween_detail::Mix(start_, to_, p));
    }
    void ReleaseCallbacks() override {
        Tween::ReleaseCallbacks();
        get_ = nullptr;
        set_ = nullptr;
        endFromStart_ = nullptr;
    }

private:
    Getter get_;
    Setter set_;
    std::function<T(const T&)> endFromStart_;
    T end_, from_{}, start_{}, to_{};
    bool hasFrom_ = false, relative_ = false;
};

// Jumps along a straight line to `end`, adding `jumps` arcs of height `power` on y.
class JumpTween : public Tween {
public:
    JumpTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power,
              int jumps, float duration);

protected:
    void Startup() override;
    void Render(float p) override;
    void ReleaseCallbacks() override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 start_, end_;
    float power_;
    int jumps_;
};

// Shake (random offsets) or punch (a spring towards `amount` and back) around the start value;
// both end exactly on the start value. For position, scale or Euler rotation.
class ShakeTween : public Tween {
public:
    enum class Kind { Shake, Punch };
    // Shake: amount is the strength per axis, vibrato the shakes per second, randomness in
    // degrees (0..180). Punch: amount is the punch vector, vibrato the oscillations,
    // elasticity (0..1) how far it swings back past the start.
    ShakeTween(Kind kind, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 amount,
               float duration, int vibrato, float randomnessOrElasticity, bool fadeOut);

protected:
    void Startup() override;
    void Render(float p) override;
    void ReleaseCallbacks() override;

private:
    Kind kind_;
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 amount_, origin_;
    int vibrato_;
    float param_;
    bool fadeOut_;
    std::vector<Vector3> points_;
};

}  // namespace eng
