// The one player of menu sounds and music, a component of the start scene reached through
// AudioManager::I(). Each entry gets an audio source of its own on a child object when the
// player starts, so sounds overlap and tracks keep playing side by side. Menu sounds follow
// the player's sound setting, music the music setting; both are read on every call.
#pragma once
#include <vector>

#include "foundation/framework/Singleton.h"
#include "foundation/sound/MenuSound.h"

class AudioManager : public SingletonMono<AudioManager> {
public:
    std::vector<MenuSound> sounds;
    std::vector<Music> musics;
    MusicIndex currentMusic = MusicIndex::MAIN;

    void Serialize(eng::Archive& ar) override;
    void Start() override;

    // First entry with this index, if the sound setting is on.
    void PlaySound(MenuSoundIndex index);
    // First track with this index, if the music setting is on; other tracks keep playing.
    void PlayMusic(MusicIndex index);
    // Stops the track last started; ignores the settings.
    void StopMusic();
};
