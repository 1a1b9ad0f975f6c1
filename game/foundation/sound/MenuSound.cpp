// Menu sound and music entries driving their sources.
#include "foundation/sound/MenuSound.h"

// Passes each entry's clip to its audio source once, but volume and pitch at every play, so a
// changed level is heard from the next Play on.
void MenuSound::SetSource(eng::AudioSource* s) {
    source = s;
    if (!s) return;
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
}

void MenuSound::Play() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    s->SetVolume(volume);
    s->SetPitch(pitch);
    s->Play();
}

void Music::SetSource(eng::AudioSource* s) {
    source = s;
    if (!s) return;
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    // Play never touches looping, so this one call keeps a track repeating until Stop.
    s->SetLoop(true);
}

void Music::Play() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    s->SetVolume(volume);
    s->SetPitch(pitch);
    s->Play();
}

void Music::Stop() {
    if (eng::AudioSource* s = source.get()) s->Stop();
}
