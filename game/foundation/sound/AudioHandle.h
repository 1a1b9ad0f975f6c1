// A fighter's sound player: one Sound per entry of its power level's sound list, each on an
// object of its own at the root of the scene active at set-up. Whether the fighter is muted is
// decided once, at InitAudio, from the player's sound setting.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/sound/Sound.h"

class AudioHandle : public eng::Behaviour {
public:
    std::vector<std::unique_ptr<Sound>> sounds;
    bool isMute = false;

    void InitAudio(const std::vector<SoundData>& list);
    // Another power level's list; entries beyond the sounds made at InitAudio are ignored.
    void LoadAudio(const std::vector<SoundData>& list);
    void PlaySound(SoundIndex index);
    void StopSound(SoundIndex index);
    void StopSoundSmooth(SoundIndex index);
    // Every sound of the handle, whatever the index.
    void PauseSound(SoundIndex index);
    void ResumeSound(SoundIndex index);

    void OnDestroy() override;

private:
    Sound* Find(SoundIndex index);
};
