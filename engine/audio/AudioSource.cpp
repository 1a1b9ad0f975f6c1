// Audio source component and its registration for templates.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace eng {

// Keeps the sound settings of one source and hands them to its own Voice when Play runs; later
// volume and mute changes are forwarded to that voice as well.
KORVANE_COMPONENT_AS(eng::AudioSource, "AudioSource");

void AudioSource::Serialize(Archive& ar) {
    ar("clip", clip_);
    ar("volume", volume_);
    ar("pitch", pitch_);
    ar("loop", loop_);
    ar("mute", mute_);
    ar("playOnAwake", playOnAwake_);
    // The archive reaches the field directly, past the clamp in SetVolume.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    voice_.SetVolume(Effective());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    // Muting sends volume 0 and leaves volume_ alone, so the sound runs on and unmuting restores
    // its level.
    voice_.SetVolume(Effective());
}

void AudioSource::Play() { voice_.Play(clip_, Effective(), pitch_, loop_); }
void AudioSource::Stop() { voice_.Stop(); }
void AudioSource::Pause() { voice_.Pause(); }
void AudioSource::UnPause() { voice_.Resume(); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
