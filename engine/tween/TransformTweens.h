// Tween shortcuts for transforms: move (world and local), scale, rotate (Euler degrees, the
// short way round), jump, shake and punch. Each is keyed by its transform, so
// Tweens::Kill(transform) stops them all, and each dies with the transform's object.
#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng::Tweens {

std::shared_ptr<ValueTween<Vector3>> Move(Transform* t, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* t, Vector3 to, float duration);
std::shared_ptr<ValueTween<float>> MoveX(Transform* t, float to, float duration);
std::shared_ptr<ValueTween<float>> MoveY(Transform* t, float to, float duration);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* t, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* t, float uniform, float duration);
std::shared_ptr<ValueTween<Vector3>> Rotate(Transform* t, Vector3 euler, float duration);
std::shared_ptr<ValueTween<Vector3>> LocalRotate(Transform* t, Vector3 euler, float duration);
std::shared_ptr<JumpTween> Jump(Transform* t, Vector3 to, float power, int jumps, float duration);
std::shared_ptr<ShakeTween> ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                          float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                          float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                       float randomness = 90, bool fadeOut = true);
std::shared_ptr<ShakeTween> PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                          float elasticity = 1);
std::shared_ptr<ShakeTween> PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                          float elasticity = 1);
std::shared_ptr<ShakeTween> PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                       float elasticity = 1);

}  // namespace eng::Tweens
