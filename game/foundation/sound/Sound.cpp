// A fighter sound on its own source.
#include "foundation/sound/Sound.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioFade.h"
#include "engine/tween/Tweens.h"

namespace {
// Plays a sound entry on an audio source that may be absent: each call fetches the source again
// and does nothing without one. Clip and looping reach the source when the source or the entry
// changes, while volume and pitch wait for the next Play.
constexpr float kSmoothStopSeconds = 0.4f;
}

Sound::Sound(SoundData data) : soundData(std::move(data)) {}

void Sound::ApplyClip() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    s->SetClip(soundData.clip.empty() ? nullptr : eng::Resources::Load<eng::AudioClip>(soundData.clip));
    s->SetLoop(soundData.isLoop);
}

void Sound::SetSource(eng::AudioSource* s) {
    source = s;
    if (s) s->SetPlayOnAwake(false);
    ApplyClip();
}

void Sound::SetSoundData(SoundData data) {
    soundData = std::move(data);
    ApplyClip();
}

void Sound::Play() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    // Must come before the new volume: a fade left running would pull it down to 0 and then stop
    // the new playback.
    eng::Tweens::Kill(s, false);
    s->SetVolume(soundData.volume);
    s->SetPitch(soundData.pitch);
    s->Play();
}

void Sound::Stop() {
    if (eng::AudioSource* s = source.get()) s->Stop();
}

void Sound::StopSmooth() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    eng::Ref<eng::AudioSource> ref = s;
    eng::FadeVolume(s, 0, kSmoothStopSeconds)->OnComplete([ref] {
        if (eng::AudioSource* src = ref.get()) src->Stop();
    });
}

void Sound::Pause() {
    if (eng::AudioSource* s = source.get()) s->Pause();
}

void Sound::Resume() {
    if (eng::AudioSource* s = source.get()) s->UnPause();
}
