// Device opening with the silent fallback, and voice control over the current back end.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend> gBackend;
int gGeneration = 0;  // bumps on every open, so voices of a closed device read as stopped
bool gSilent = false;
bool gWarned = false;
}  // namespace

void Audio::Init(Mode mode) {
    if (gBackend) return;
    ++gGeneration;
    if (mode == Mode::Auto) {
        std::string error;
        gBackend = MakeSdlAudioBackend(&error);
        if (!gBackend && !gWarned) {
            gWarned = true;
            log::Warning("audio: no sound device (", error, "); running silent");
        }
    }
    gSilent = !gBackend;
    if (!gBackend) gBackend = MakeNullAudioBackend();
}

void Audio::Shutdown() {
    if (gBackend) gBackend->StopAll();
    gBackend.reset();
}

AudioBackend& Audio::backend() {
    if (!gBackend) Init();
    return *gBackend;
}

bool Audio::IsSilent() {
    backend();
    return gSilent;
}

void Voice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    Stop();
    if (!clip || clip->frames() == 0) return;
    AudioBackend& b = Audio::backend();
    // No pitch control in the mixer: play a copy resampled for pitch and device rate.
    float p = std::clamp(pitch, 0.1f, 3.0f);
    float ratio = p * static_cast<float>(AudioClip::kRate) / static_cast<float>(b.rate());
    playing_ = clip->Resampled(ratio);
    id_ = b.Play(playing_, loop, volume);
    generation_ = gGeneration;
}

void Voice::Stop() {
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Stop(id_);
    id_ = 0;
    playing_.reset();
}

void Voice::Pause() {
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Pause(id_);
}

void Voice::Resume() {
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Resume(id_);
}

void Voice::SetVolume(float volume) {
    if (id_ && gBackend && generation_ == gGeneration) gBackend->SetVolume(id_, volume);
}

bool Voice::IsPlaying() const {
    return id_ && gBackend && generation_ == gGeneration && gBackend->IsActive(id_) && !gBackend->IsPaused(id_);
}

bool Voice::IsPaused() const {
    return id_ && gBackend && generation_ == gGeneration && gBackend->IsPaused(id_);
}

}  // namespace eng
