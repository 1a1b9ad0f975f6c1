// Fighter sounds: set-up, power-level changes and look-ups by index (first match wins).
#include "foundation/sound/AudioHandle.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/progress/GameData.h"

KORVANE_COMPONENT(AudioHandle);

void AudioHandle::InitAudio(const std::vector<SoundData>& list) {
    isMute = !GameData::I()->GetSoundStatus();
    if (isMute) return;
    sounds.clear();
    sounds.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        sounds.push_back(std::make_unique<Sound>(list[i]));
        // At the scene root, not under the fighter: the sound outlives a body swap.
        eng::GameObject* g = eng::GameObject::Create(name() + "_sound_" + std::to_string(i));
        sounds.back()->SetSource(g->AddComponent<eng::AudioSource>());
    }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& list) {
    if (isMute) return;
    for (size_t i = 0; i < list.size() && i < sounds.size(); ++i) sounds[i]->SetSoundData(list[i]);
}

Sound* AudioHandle::Find(SoundIndex index) {
    if (isMute) return nullptr;
    for (auto& s : sounds)
        if (s->soundData.soundIndex == index) return s.get();
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
    if (Sound* s = Find(index)) s->Play();
}

void AudioHandle::StopSound(SoundIndex index) {
    if (Sound* s = Find(index)) s->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
    if (Sound* s = Find(index)) s->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex) {
    if (isMute) return;
    for (auto& s : sounds) s->Pause();
}

void AudioHandle::ResumeSound(SoundIndex) {
    if (isMute) return;
    for (auto& s : sounds) s->Resume();
}

void AudioHandle::OnDestroy() {
    // The sound objects stay in their scene, but a loop (a ki charge) must not outlive its fighter.
    for (auto& s : sounds)
        if (s->soundData.isLoop) s->Stop();
}
