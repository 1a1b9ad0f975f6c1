// The audio source component: plays its clip on a voice of its own with volume, pitch and
// loop. Pitch is taken when Play starts (the clip is resampled, cached per pitch); volume
// changes reach a running sound at once, so volume tweens fade it. Disabling or destroying
// the source stops it. Templates set clip (a sound asset path), volume, pitch, loop,
// playOnAwake and mute.
#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    void Serialize(Archive& ar) override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // From the start, replacing what this source was playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return voice_.IsPlaying(); }
    bool isPaused() const { return voice_.IsPaused(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective() const { return mute_ ? 0.0f : volume_; }
    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    Voice voice_;
};

}  // namespace eng
