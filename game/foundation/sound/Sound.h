// One of a fighter's sounds: its sound-list entry and the audio source it plays on. Playing
// again restarts it; a smooth stop fades the volume out through the tween runner.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/sound/SoundIndex.h"

class Sound {
public:
    explicit Sound(SoundData data);

    SoundData soundData;
    eng::Ref<eng::AudioSource> source;

    // Keeps the source and gives it the entry's clip and looping.
    void SetSource(eng::AudioSource* s);
    // A new entry (another power level): the source takes its clip and looping.
    void SetSoundData(SoundData data);
    // Cancels a running fade (without completing it), sets volume and pitch, plays from the start.
    void Play();
    void Stop();
    // Fades to silence over 0.4 s, then stops.
    void StopSmooth();
    void Pause();
    void Resume();

private:
    void ApplyClip();
};
