// The audio device for the whole run. It opens on first use: SDL_mixer when a device can be
// opened, otherwise silent (null back end) with exactly one log line, because SDL does not
// fall back to a dummy driver by itself on a machine without a sound card.
#pragma once
#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    enum class Mode { Auto, Silent };
    // Opens the device (Auto) or the silent back end; a no-op once open.
    static void Init(Mode mode = Mode::Auto);
    // Stops every voice and closes the device; the next use opens it again.
    static void Shutdown();
    static AudioBackend& backend();
    static bool IsSilent();
};

// Plays one clip on one voice at a time: the part of an audio source that talks to the mixer.
// Playing again restarts from the beginning. Volume changes apply to the running voice.
class Voice {
public:
    Voice() = default;
    ~Voice() { Stop(); }
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Play(const AudioClipPtr& clip, float volume, float pitch, bool loop);
    void Stop();
    void Pause();
    void Resume();
    void SetVolume(float volume);
    bool IsPlaying() const;  // playing and not paused
    bool IsPaused() const;

private:
    VoiceId id_ = 0;
    int generation_ = 0;
    std::shared_ptr<PcmBuffer> playing_;  // kept alive while the mixer reads it
};

}  // namespace eng
