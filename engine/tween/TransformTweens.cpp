// Transform shortcuts over the generic getter/setter tweens. Setters run only while the
// transform lives (the tween dies with it), so the raw pointer captured here is safe.
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/tween/ObjectTarget.h"

namespace eng::Tweens {

namespace {
// Builds tweens for a Transform by wrapping its accessors in getter and setter lambdas and passing
// them to the generic To, Jump, Shake and Punch. Each tween is tied to the transform through
// TargetOf. Rotations also go through an angle helper that picks an end at most half a turn from
// the start. Move, MoveX, MoveY, Rotate and Jump work in world space; the others use local values.
float ShortAngle(float from, float to) {
    // fmod keeps the sign of its input and stays within one turn, so a single correction below is
    // enough. From 350 to 10 the difference is -340, which becomes 20, and the result is 370.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    // The result may lie outside 0 to 360 and must not be wrapped, or the tween would run from 350
    // back down to 10.
    return from + d;
}
// Euler tween that turns the short way: the end is re-based on the start when it starts.
std::shared_ptr<ValueTween<Vector3>> EulerTween(Transform* t, Vector3 euler, float duration, bool local) {
    // Getter and setter branch on the same flag, so start and end are in the same space.
    auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto set = [t, local](Vector3 e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); };
    auto tw = To<Vector3>(TargetOf(t), get, set, euler, duration);
    // The start angles are not known until the tween begins, so the end is worked out then. Each
    // axis is handled separately: a start of 10 with a target of 350 ends at -10.
    tw->SetEndFromStart([euler](const Vector3& s) {
        return Vector3{ShortAngle(s.x, euler.x), ShortAngle(s.y, euler.y), ShortAngle(s.z, euler.z)};
    });
    return tw;
}
}  // namespace

std::shared_ptr<ValueTween<Vector3>> Move(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(TargetOf(t), [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                       duration);
}
// Relative to the parent, so the object still follows a parent that moves during the tween.
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(TargetOf(t), [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                       to, duration);
}
std::shared_ptr<ValueTween<float>> MoveX(Transform* t, float to, float duration) {
    return To<float>(TargetOf(t), [t] { return t->position().x; },
                     [t](float x) {
                         // The position is read afresh on each step and only x is replaced, so a
                         // MoveY or other movement on the remaining axes can run at the same time.
                         Vector3 p = t->position();
                         p.x = x;
                         t->SetPosition(p);
                     },
                     to, duration);
}
std::shared_ptr<ValueTween<float>> MoveY(Transform* t, float to, float duration) {
    return To<float>(TargetOf(t), [t] { return t->position().y; },
                     [t](float y) {
                         // The mirror of MoveX: x and z keep whatever they hold at that moment.
                         Vector3 p = t->position();
                         p.y = y;
                         t->SetPosition(p);
                     },
                     to, duration);
}
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* t, Vector3 to, float duration) {
    return To<Vector3>(TargetOf(t), [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
                       duration);
}
// The number is the scale to end at on all three axes, not a factor on the current one: 2 ends at
// (2, 2, 2) from any start.
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
std::shared_ptr<ValueTween<Vector3>> Rotate(Transform* t, Vector3 euler, float duration) {
    return EulerTween(t, euler, duration, false);
}
std::shared_ptr<ValueTween<Vector3>> LocalRotate(Transform* t, Vector3 euler, float duration) {
    return EulerTween(t, euler, duration, true);
}
// The inner call passes a TweenTarget first, which selects the generic overload instead of calling
// this function again.
std::shared_ptr<JumpTween> Jump(Transform* t, Vector3 to, float power, int jumps, float duration) {
    return Jump(TargetOf(t), [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, power,
                jumps, duration);
}

namespace {
// Pairs the reader and writer of one property, so the shake and punch of that property cannot end
// up using different ones.
struct Prop {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
};
// Local position, unlike Move, so a shaken object stays with a moving parent.
Prop PositionOf(Transform* t) {
    return {[t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }};
}
Prop RotationOf(Transform* t) {
    // These angles are used as they come, without the short-way correction that EulerTween
    // applies.
    return {[t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }};
}
Prop ScaleOf(Transform* t) {
    return {[t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }};
}
}  // namespace

// The three shakes differ only in the property they pick. The pair p is local, so Shake has to
// take its functions by value or copy them.
std::shared_ptr<ShakeTween> ShakePosition(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
    Prop p = PositionOf(t);
    return Shake(TargetOf(t), p.get, p.set, d, s, vib, rnd, fade);
}
std::shared_ptr<ShakeTween> ShakeRotation(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
    Prop p = RotationOf(t);
    return Shake(TargetOf(t), p.get, p.set, d, s, vib, rnd, fade);
}
std::shared_ptr<ShakeTween> ShakeScale(Transform* t, float d, Vector3 s, int vib, float rnd, bool fade) {
    Prop p = ScaleOf(t);
    return Shake(TargetOf(t), p.get, p.set, d, s, vib, rnd, fade);
}
// The punch vector comes before d here, while the shakes take d before their vector; both follow
// the order of the generic call they forward to.
std::shared_ptr<ShakeTween> PunchPosition(Transform* t, Vector3 punch, float d, int vib, float el) {
    Prop p = PositionOf(t);
    return Punch(TargetOf(t), p.get, p.set, punch, d, vib, el);
}
std::shared_ptr<ShakeTween> PunchRotation(Transform* t, Vector3 punch, float d, int vib, float el) {
    Prop p = RotationOf(t);
    return Punch(TargetOf(t), p.get, p.set, punch, d, vib, el);
}
// Works on the same local scale as Scale, so both running at once on one transform write the same
// value.
std::shared_ptr<ShakeTween> PunchScale(Transform* t, Vector3 punch, float d, int vib, float el) {
    Prop p = ScaleOf(t);
    return Punch(TargetOf(t), p.get, p.set, punch, d, vib, el);
}

}  // namespace eng::Tweens
