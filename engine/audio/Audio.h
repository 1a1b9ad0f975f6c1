// The audio device for the whole run. It opens at start-up in the background, or else on first
// use: SDL_mixer when a device can be opened, otherwise silent (null back end) with exactly one
// log line, because SDL does not fall back to a dummy driver by itself on a machine without a
// sound card.
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    enum class Mode { Auto, Silent };
    // Opens the device (Auto) or the silent back end; a no-op once open.
    static void Init(Mode mode = Mode::Auto);
    // Starts opening the device on a worker, so the first sound never waits for it (the app
    // calls this at start-up); the first use of the back end waits for the opening to end.
    static void OpenInBackground();
    // Stops every voice and closes the device; the next use opens it again.
    static void Shutdown();
    static AudioBackend& backend();
    static bool IsSilent();
    // Installs the per-frame work of clips rendering on workers (finished ones taken over,
    // voices waiting for them started); done by the first such clip.
    static void EnsureFrameHook();
};

// Plays one clip on one voice at a time: the part of an audio source that talks to the mixer.
// Playing again restarts from the beginning. Volume changes apply to the running voice. A clip
// still rendering on a worker is waited for: the voice counts as playing (or paused) and starts
// on the first frame the clip is ready.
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

    // Starts the voices whose clips have become ready (the audio module runs it every frame).
    static void StartReadyVoices();

private:
    void StopWaiting();
    VoiceId id_ = 0;
    int generation_ = 0;
    std::shared_ptr<PcmBuffer> playing_;  // kept alive while the mixer reads it
    struct Waiting {
        AudioClipPtr clip;
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
    };
    std::unique_ptr<Waiting> waiting_;
};

}  // namespace eng
