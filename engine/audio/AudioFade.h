// Volume fades of audio sources through the tween runner (keyed by the source, so
// Tweens::Kill(source) cancels them; they die with the source).
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace eng {

std::shared_ptr<ValueTween<float>> FadeVolume(AudioSource* source, float to, float duration);

}  // namespace eng
