// Device opening with the silent fallback, and voice control over the current back end.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Holds one back end for the process and lets each Voice drive it through an id and the generation
// in which that id was issued. Audio::backend() opens the device on demand, first collecting the
// result of a background opening if one was started. A voice whose clip is still rendering parks
// its arguments in a list, and a hook after each update takes over finished samples and replays
// those arguments through Play. Nothing here is locked: the worker only fills its own Opening,
// which comes back through the future.
std::unique_ptr<AudioBackend> gBackend;
int gGeneration = 0;  // bumps on every open, so voices of a closed device read as stopped
bool gSilent = false;
bool gWarned = false;

// A device opening on a worker (OpenInBackground).
struct Opening {
    std::unique_ptr<AudioBackend> backend;
    std::string error;
};
std::future<Opening> gOpening;

// Voices whose clips are still rendering.
std::vector<Voice*>& WaitingVoices() {
    static std::vector<Voice*> voices;
    return voices;
}
}  // namespace

void Audio::OpenInBackground() {
    if (gBackend || gOpening.valid()) return;
    gOpening = std::async(std::launch::async, [] {
        Opening o;
        o.backend = MakeSdlAudioBackend(&o.error);
        return o;
    });
}

void Audio::Init(Mode mode) {
    if (gBackend) return;
    ++gGeneration;
    Opening opened;
    if (gOpening.valid()) opened = gOpening.get();
    if (mode == Mode::Auto) {
        std::string error = opened.error;
        gBackend = opened.backend ? std::move(opened.backend) : nullptr;
        // An error left by the worker is taken as the answer, so a device that just failed to open
        // is not tried a second time.
        if (!gBackend && error.empty()) gBackend = MakeSdlAudioBackend(&error);
        if (!gBackend && !gWarned) {
            gWarned = true;
            log::Warning("audio: no sound device (", error, "); running silent");
        }
    }
    gSilent = !gBackend;
    if (!gBackend) gBackend = MakeNullAudioBackend();
}

void Audio::Shutdown() {
    // Collecting the result also empties the future, so OpenInBackground can start a new opening
    // later.
    if (gOpening.valid()) gOpening.get();  // closed as it goes
    if (gBackend) gBackend->StopAll();
    gBackend.reset();
}

AudioBackend& Audio::backend() {
    if (!gBackend) Init();
    return *gBackend;
}

void Audio::EnsureFrameHook() {
    // Reached for each pending clip and each waiting voice; the name check keeps the hook single.
    if (FrameHooks::Has("audio.pending")) return;
    FrameHooks::Add(
        FramePhase::AfterUpdate, 0,
        [] {
            AudioClip::TakeOverFinished();
            Voice::StartReadyVoices();
        },
        "audio.pending");
}

bool Audio::IsSilent() {
    // gSilent means something only after Init has run, which this call ensures.
    backend();
    return gSilent;
}

void Voice::StartReadyVoices() {
    std::vector<Voice*> now = WaitingVoices();  // starting a voice takes it off the list
    for (Voice* v : now) {
        auto& list = WaitingVoices();
        // Checking readiness can run clip callbacks, and a voice stopped or destroyed since the
        // snapshot has left the live list, so its pointer is looked up there before it is
        // followed.
        if (std::find(list.begin(), list.end(), v) == list.end() || !v->waiting_->clip->ready()) continue;
        // Copied because Play begins with Stop, which destroys waiting_.
        Waiting w = *v->waiting_;
        v->Play(w.clip, w.volume, w.pitch, w.loop);
        if (w.paused) v->Pause();
    }
}

void Voice::StopWaiting() {
    if (!waiting_) return;
    waiting_.reset();
    std::erase(WaitingVoices(), this);
}

void Voice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    // Leaves the waiting list as well, so a voice is never queued twice.
    Stop();
    if (clip && !clip->ready()) {
        waiting_ = std::make_unique<Waiting>(Waiting{clip, volume, pitch, loop, false});
        WaitingVoices().push_back(this);
        Audio::EnsureFrameHook();
        return;
    }
    if (!clip || clip->frames() == 0) return;
    AudioBackend& b = Audio::backend();
    // No pitch control in the mixer: play a copy resampled for pitch and device rate.
    float p = std::clamp(pitch, 0.1f, 3.0f);
    // Pitch 1.5 on a 48000 Hz device gives 1.5 * 44100 / 48000 = 1.378; the copy has 1/1.378 of
    // the frames and lasts 1/1.5 of the original time.
    float ratio = p * static_cast<float>(AudioClip::kRate) / static_cast<float>(b.rate());
    playing_ = clip->Resampled(ratio);
    id_ = b.Play(playing_, loop, volume);
    generation_ = gGeneration;
}

void Voice::Stop() {
    StopWaiting();
    // A new back end may number its voices from the start again, so without the generation check
    // an old id could stop another voice's sound.
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Stop(id_);
    id_ = 0;
    playing_.reset();
}

void Voice::Pause() {
    if (waiting_) waiting_->paused = true;
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Pause(id_);
}

void Voice::Resume() {
    if (waiting_) waiting_->paused = false;
    if (id_ && gBackend && generation_ == gGeneration) gBackend->Resume(id_);
}

void Voice::SetVolume(float volume) {
    if (waiting_) waiting_->volume = volume;
    if (id_ && gBackend && generation_ == gGeneration) gBackend->SetVolume(id_, volume);
}

bool Voice::IsPlaying() const {
    if (waiting_) return !waiting_->paused;
    return id_ && gBackend && generation_ == gGeneration && gBackend->IsActive(id_) && !gBackend->IsPaused(id_);
}

bool Voice::IsPaused() const {
    if (waiting_) return waiting_->paused;
    return id_ && gBackend && generation_ == gGeneration && gBackend->IsPaused(id_);
}

}  // namespace eng
