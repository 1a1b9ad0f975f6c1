// SDL_mixer back end. Every voice gets a channel of its own (channels are added when all are
// busy), so sounds and music tracks overlap and cross-fade freely. Buffers are handed to the
// mixer as chunks that point at our samples; a chunk being freed halts the channels using it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

namespace {

// Plays each voice on a mixer channel and maps ids to channels through owner_, where slot n holds
// the id last started on channel n, or 0. Play wraps the buffer in a chunk, takes a channel that
// is not playing and records a new id there; calls on a single voice find it again through
// ChannelOf(), which also notices sounds that have ended. Chunks are cached on their buffers and
// can outlive this object, so their deleter checks the shared open_ flag before touching the
// mixer. Open() must succeed before anything is played.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 512;

// What PcmBuffer::chunk points at. The chunk refers to samples in the PcmBuffer or in `converted`,
// so those bytes must stay put while a channel can read them.
struct ChunkHolder {
    Mix_Chunk chunk{};
    int device = 0;                  // which opening of the device made it
    std::vector<uint8_t> converted;  // only when the device is not stereo
};

class SdlAudioBackend : public AudioBackend {
public:
    bool Open(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(AudioClip::kRate, AUDIO_S16SYS, 2, 1024) < 0) {
            if (error) *error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Uint16 format = 0;
        // The opened device can differ from the request, so its real values are kept: callers
        // resample to rate_, and ChunkOf() fits the samples to channels_.
        Mix_QuerySpec(&rate_, &format, &channels_);
        if (format != AUDIO_S16SYS || channels_ < 1) {
            if (error) *error = "the device does not take 16-bit samples";
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
        // Mix_Pause stores the tick count as its "paused" flag, so a pause at tick 0 is lost.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        open_ = std::make_shared<bool>(true);
        static int openings = 0;
        // The count is shared by all objects of this class, so a chunk made under another opening
        // can be told apart.
        device_ = ++openings;
        return true;
    }

    // The flag is lowered before the mixer closes, so a chunk freed later only releases its
    // memory.
    ~SdlAudioBackend() override {
        // open_ is set only when Open() succeeds, and its failure paths have already undone their
        // own steps.
        if (!open_) return;
        *open_ = false;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl"; }
    int rate() const override { return rate_; }

    VoiceId Play(const std::shared_ptr<PcmBuffer>& pcm, bool loop, float volume) override {
        if (!pcm || pcm->samples.empty()) return 0;
        Mix_Chunk* chunk = ChunkOf(*pcm);
        int ch = FreeChannel();
        if (ch < 0) return 0;
        // A channel keeps the volume of its previous sound, so the new one is set before the first
        // sample plays.
        Mix_Volume(ch, ToMixVolume(volume));
        // In SDL_mixer -1 repeats without end and 0 plays once.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
        VoiceId id = ++next_;
        owner_[static_cast<size_t>(ch)] = id;
        return id;
    }
    void Stop(VoiceId v) override {
        int ch = ChannelOf(v);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = 0;
    }
    void Pause(VoiceId v) override {
        if (int ch = ChannelOf(v); ch >= 0) Mix_Pause(ch);
    }
    void Resume(VoiceId v) override {
        if (int ch = ChannelOf(v); ch >= 0) Mix_Resume(ch);
    }
    void SetVolume(VoiceId v, float volume) override {
        if (int ch = ChannelOf(v); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    bool IsActive(VoiceId v) override { return ChannelOf(v) >= 0; }
    bool IsPaused(VoiceId v) override {
        int ch = ChannelOf(v);
        return ch >= 0 && Mix_Paused(ch);
    }
    void StopAll() override {
        Mix_HaltChannel(-1);
        std::fill(owner_.begin(), owner_.end(), 0);
    }
    int ActiveVoices() override {
        int n = 0;
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (owner_[ch] && Mix_Playing(static_cast<int>(ch))) ++n;
        return n;
    }

private:
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    int ChannelOf(VoiceId v) {
        if (!v) return -1;
        for (size_t ch = 0; ch < owner_.size(); ++ch) {
            if (owner_[ch] != v) continue;
            // Mix_Playing counts a paused channel as playing, so a paused voice keeps its channel
            // and still reads as active.
            if (Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
            owner_[ch] = 0;  // finished on its own
            return -1;
        }
        return -1;
    }

    int FreeChannel() {
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (!Mix_Playing(static_cast<int>(ch))) {
                // Retires the id of the sound that ended here, even if the start that follows
                // fails.
                owner_[ch] = 0;
                return static_cast<int>(ch);
            }
        // Growth doubles the count: with all 32 channels busy it asks for 64 and returns 32, the
        // first new index. At 512 busy channels the result is -1, and Play then returns 0.
        if (owner_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
        size_t first = owner_.size();
        owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))), 0);
        return owner_.size() > first ? static_cast<int>(first) : -1;
    }

    Mix_Chunk* ChunkOf(PcmBuffer& pcm) {
        if (pcm.chunk) {
            auto* held = static_cast<ChunkHolder*>(pcm.chunk.get());
            // Reused only within the same opening, because the data was laid out for that device's
            // channel count.
            if (held->device == device_) return &held->chunk;
            pcm.chunk.reset();  // made for an earlier opening of the device
        }
        auto* h = new ChunkHolder();
        h->device = device_;
        if (channels_ == 2) {
            // Points straight at the clip's samples without a copy, so that vector must not be
            // resized while the chunk exists.
            h->chunk.abuf = reinterpret_cast<Uint8*>(pcm.samples.data());
            h->chunk.alen = static_cast<Uint32>(pcm.samples.size() * sizeof(int16_t));
        } else {
            // Other layouts: repeat or fold the two channels into the device's count.
            size_t frames = pcm.samples.size() / 2;
            std::vector<int16_t> out(frames * static_cast<size_t>(channels_));
            for (size_t i = 0; i < frames; ++i)
                for (int c = 0; c < channels_; ++c) {
                    int l = pcm.samples[i * 2], r = pcm.samples[i * 2 + 1];
                    // One channel takes the average, so 100 and 300 become 200; with more, even
                    // channels get left and odd ones right.
                    out[i * static_cast<size_t>(channels_) + static_cast<size_t>(c)] =
                        static_cast<int16_t>(channels_ == 1 ? (l + r) / 2 : (c % 2 ? r : l));
                }
            h->converted.resize(out.size() * sizeof(int16_t));
            std::copy_n(reinterpret_cast<const uint8_t*>(out.data()), h->converted.size(), h->converted.data());
            h->chunk.abuf = h->converted.data();
            h->chunk.alen = static_cast<Uint32>(h->converted.size());
        }
        // Tells the mixer that it does not own the sample memory.
        h->chunk.allocated = 0;
        // Full chunk volume leaves the loudness to the channel volume alone.
        h->chunk.volume = MIX_MAX_VOLUME;
        // A weak reference, so a cached chunk does not keep the flag alive and can tell when its
        // back end is gone.
        std::weak_ptr<bool> open = open_;
        pcm.chunk = std::shared_ptr<void>(h, [open](void* p) {
            auto* holder = static_cast<ChunkHolder*>(p);
            if (auto o = open.lock(); o && *o) {
                // Passing -1 asks for the channel count without changing it.
                int n = Mix_AllocateChannels(-1);
                // Several voices may share this chunk, so every channel is checked, and halting
                // comes before the delete so that the mixer does not read freed memory.
                for (int ch = 0; ch < n; ++ch)
                    if (Mix_GetChunk(ch) == &holder->chunk) Mix_HaltChannel(ch);
            }
            delete holder;
        });
        return &h->chunk;
    }

    int rate_ = AudioClip::kRate;
    int channels_ = 2;
    int device_ = 0;
    std::vector<VoiceId> owner_;
    VoiceId next_ = 0;
    std::shared_ptr<bool> open_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error) {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->Open(error)) return nullptr;
    return b;
}

}  // namespace eng
