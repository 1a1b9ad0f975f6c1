// The mixer behind every audio source: voices that play one buffer each, with volume, loop,
// pause and stop. Two back ends: SDL_mixer (one channel per voice, channels grow on demand)
// and a null one that plays silently but keeps time, so "is playing" means the same in tests.
// Voice ids are never reused; a stale id reads as stopped.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Output rate of the device: clips are resampled to it at load.
    virtual int rate() const { return AudioClip::kRate; }
    // Starts `pcm` from its beginning; 0 when it cannot be played.
    virtual VoiceId Play(const std::shared_ptr<PcmBuffer>& pcm, bool loop, float volume) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void Pause(VoiceId v) = 0;
    virtual void Resume(VoiceId v) = 0;
    virtual void SetVolume(VoiceId v, float volume) = 0;
    // Playing or paused, and not yet at its end.
    virtual bool IsActive(VoiceId v) = 0;
    virtual bool IsPaused(VoiceId v) = 0;
    virtual void StopAll() = 0;
    // Voices started and not yet finished (for tests and statistics).
    virtual int ActiveVoices() = 0;
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// nullptr (with the reason in `error`) when the device cannot be opened.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error);

}  // namespace eng
