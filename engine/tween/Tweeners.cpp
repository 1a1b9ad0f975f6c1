// Jump, shake and punch tweens.
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {

namespace {
// Moves a Vector3 along a path worked out from the value read at Startup, writing it through a
// setter on each Render. A jump adds parabolic arcs to a straight line, a shake walks between
// points prepared in Startup, and a punch evaluates a fading sine directly. Startup has to run
// before Render, as Tween::Goto and Tween::Kill ensure.
constexpr float kPi = 3.14159265358979f;
// Shakes differ from one another but replay identically from run to run.
unsigned NextShakeSeed() {
    // Seeds follow the order in which shakes start: the first gets 20264, the second 28183.
    static unsigned seed = 12345;
    return seed += 7919;
}
}  // namespace

JumpTween::JumpTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power,
                     int jumps, float duration)
    : Tween(duration, Ease::OutQuad), get_(std::move(get)), set_(std::move(set)), end_(end), power_(power),
      jumps_(std::max(1, jumps)) {}

void JumpTween::Startup() { start_ = get_ ? get_() : Vector3{}; }

void JumpTween::Render(float p) {
    if (!set_) return;
    // Writes the exact end, and also holds there if the ease runs past 1.
    if (p >= 1) {
        set_(end_);
        return;
    }
    Vector3 v = start_ + (end_ - start_) * p;
    float f = p * static_cast<float>(jumps_);
    f -= std::floor(f);
    // The parabola is 0 at both ends of an arc and 1 in the middle. With two jumps, p 0.25 gives f
    // 0.5 and the full power_; p 0.5 is back on the line.
    v.y += power_ * 4 * f * (1 - f);
    set_(v);
}

void JumpTween::ReleaseCallbacks() {
    Tween::ReleaseCallbacks();
    get_ = nullptr;
    set_ = nullptr;
}

ShakeTween::ShakeTween(Kind kind, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 amount,
                       float duration, int vibrato, float param, bool fadeOut)
    : Tween(duration, kind == Kind::Shake ? Ease::Linear : Ease::OutQuad), kind_(kind), get_(std::move(get)),
      set_(std::move(set)), amount_(amount), vibrato_(std::max(1, vibrato)), param_(param), fadeOut_(fadeOut) {}

void ShakeTween::Startup() {
    origin_ = get_ ? get_() : Vector3{};
    if (kind_ != Kind::Shake) return;
    // Shake points: vibrato per second, each turned about half a circle from the last, give
    // or take `randomness` degrees, shrinking towards the end when fading out.
    int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * Duration())));
    std::minstd_rand rng(NextShakeSeed());
    float spread = std::clamp(param_, 0.0f, 180.0f);
    std::uniform_real_distribution<float> turn(-spread, spread);
    float angle = std::uniform_real_distribution<float>(0, 360)(rng);
    points_.assign(1, Vector3{});
    for (int k = 1; k < n; ++k) {
        // With n 5 the scales are 0.8, 0.6, 0.4 and 0.2; the zero points at both ends make six
        // points and five segments.
        float scale = fadeOut_ ? 1 - static_cast<float>(k) / static_cast<float>(n) : 1;
        float rad = angle * kPi / 180;
        float c = std::cos(rad), s = std::sin(rad);
        points_.push_back({amount_.x * c * scale, amount_.y * s * scale, amount_.z * (k % 2 ? s : -s) * scale});
        angle += 180 + turn(rng);
    }
    points_.push_back(Vector3{});
}

void ShakeTween::Render(float p) {
    if (!set_) return;
    if (p >= 1 || p <= 0) {
        set_(origin_);
        return;
    }
    if (kind_ == Kind::Punch) {
        float s = std::sin(p * kPi * static_cast<float>(vibrato_));
        // Negative half-waves are the swings past the origin: elasticity 0 removes them, 0.5
        // halves them.
        if (s < 0) s *= std::clamp(param_, 0.0f, 1.0f);
        set_(origin_ + amount_ * (s * (1 - p)));
        return;
    }
    float f = p * static_cast<float>(points_.size() - 1);
    // Keeps k + 1 inside the list if rounding brings f up to the last index. With six points, p
    // 0.5 gives f 2.5, so k 2 and u 0.5.
    size_t k = std::min(points_.size() - 2, static_cast<size_t>(f));
    float u = f - static_cast<float>(k);
    set_(origin_ + points_[k] + (points_[k + 1] - points_[k]) * u);
}

void ShakeTween::ReleaseCallbacks() {
    Tween::ReleaseCallbacks();
    get_ = nullptr;
    set_ = nullptr;
}

}  // namespace eng
