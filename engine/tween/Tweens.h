// The global tween runner and the factories that create tweens already playing on it (like
// the usual tweening libraries: create, then configure in the same frame). The main loop
// calls Update once a frame with the scaled and the unscaled frame time.
#pragma once
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweeners.h"

namespace eng::Tweens {

TweenRunner& Runner();
void Update(float dt, float unscaledDt);
inline int Kill(const void* targetKey, bool complete = false) { return Runner().Kill(targetKey, complete); }
inline void KillAll(bool complete = false) { Runner().KillAll(complete); }
inline bool IsTweening(const void* targetKey) { return Runner().IsTweening(targetKey); }

// Tweens a value read by `get` and written by `set` to `end`.
template <class T>
std::shared_ptr<ValueTween<T>> To(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                                  std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    t->SetTarget(std::move(target));
    Runner().Add(t);
    return t;
}

// A value from `from` to `to`, handed to `set` every frame (no object behind it).
std::shared_ptr<ValueTween<float>> Virtual(float from, float to, float duration, std::function<void(float)> set);

// Fades only the alpha of a colour property (images, text, sprites).
std::shared_ptr<ValueTween<float>> FadeAlpha(TweenTarget target, std::function<Color()> get,
                                             std::function<void(Color)> set, float alpha, float duration);

std::shared_ptr<JumpTween> Jump(TweenTarget target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                                Vector3 end, float power, int jumps, float duration);
std::shared_ptr<ShakeTween> Shake(TweenTarget target, std::function<Vector3()> get,
                                  std::function<void(Vector3)> set, float duration, Vector3 strength,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> Punch(TweenTarget target, std::function<Vector3()> get,
                                  std::function<void(Vector3)> set, Vector3 punch, float duration,
                                  int vibrato = 10, float elasticity = 1);

SequencePtr NewSequence(TweenTarget target = {});

}  // namespace eng::Tweens
