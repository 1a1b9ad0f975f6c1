// Volume fade tween of an audio source.
#include "engine/audio/AudioFade.h"

#include "engine/tween/ObjectTarget.h"

namespace eng {

std::shared_ptr<ValueTween<float>> FadeVolume(AudioSource* source, float to, float duration) {
    return Tweens::To<float>(TargetOf(source), [source] { return source->volume(); },
                             [source](float v) { source->SetVolume(v); }, to, duration);
}

}  // namespace eng
