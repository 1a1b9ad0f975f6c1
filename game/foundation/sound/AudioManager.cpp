// Menu sound and music player: source set-up at start, look-ups by index (first match wins).
#include "foundation/sound/AudioManager.h"

#include <string>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/progress/GameData.h"

// Serialize carries the entries as content, Start gives each one an audio source, and the play and
// stop calls scan the lists and hand over to the entry found. A play call made before Start does
// nothing audible, because the entry has no source yet.
KORVANE_COMPONENT(AudioManager);

void AudioManager::Serialize(eng::Archive& ar) {
    ar("sounds", sounds);
    ar("musics", musics);
}

void AudioManager::Start() {
    for (size_t i = 0; i < sounds.size(); ++i) {
        eng::GameObject* g = eng::GameObject::Create("sound_" + std::to_string(i), transform());
        sounds[i].SetSource(g->AddComponent<eng::AudioSource>());
    }
    for (size_t i = 0; i < musics.size(); ++i) {
        eng::GameObject* g = eng::GameObject::Create("music_" + std::to_string(i), transform());
        musics[i].SetSource(g->AddComponent<eng::AudioSource>());
    }
}

void AudioManager::PlaySound(MenuSoundIndex index) {
    if (!GameData::I()->GetSoundStatus()) return;
    for (MenuSound& s : sounds)
        if (s.soundIndex == index) {
            s.Play();
            return;
        }
}

void AudioManager::PlayMusic(MusicIndex index) {
    if (!GameData::I()->GetMusicStatus()) return;
    for (Music& m : musics)
        if (m.musicIndex == index) {
            m.Play();
            // Reached only after a match: a call refused by the setting or with an unlisted index
            // leaves StopMusic aimed at the earlier track.
            currentMusic = index;
            return;
        }
}

void AudioManager::StopMusic() {
    // currentMusic is not cleared here, so a second call stops the same track again.
    for (Music& m : musics)
        if (m.musicIndex == currentMusic) {
            m.Stop();
            return;
        }
}
