// Entries of the menu sound player: one menu sound or music track, its clip and levels, and
// the audio source it was given when the player started (not content).
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/sound/MenuSoundIndex.h"
#include "foundation/sound/MusicIndex.h"

struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::BACK;
    eng::AudioClipPtr clip;
    float volume = 0.7f;
    float pitch = 1.0f;
    eng::Ref<eng::AudioSource> source;

    // Keeps the source and gives it this entry's clip.
    void SetSource(eng::AudioSource* s);
    // Sets the source's volume and pitch from the entry and plays from the start.
    void Play();

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("soundIndex", soundIndex);
        ar("clip", clip);
        ar("volume", volume);
        ar("pitch", pitch);
    }
};

struct Music {
    MusicIndex musicIndex = MusicIndex::MAIN;
    eng::AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    eng::Ref<eng::AudioSource> source;

    // As MenuSound::SetSource, and the source loops.
    void SetSource(eng::AudioSource* s);
    void Play();
    void Stop();

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("musicIndex", musicIndex);
        ar("clip", clip);
        ar("volume", volume);
        ar("pitch", pitch);
    }
};
