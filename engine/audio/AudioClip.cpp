// Clip creation from samples, WAV bytes or a worker, and the per-pitch resample cache.
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/Audio.h"

namespace eng {

// Turns samples, WAV bytes or a worker's future into clips holding one stereo buffer, and derives
// pitched copies from it on demand. A pending clip starts with an empty buffer; Wait() moves the
// worker's samples into it and runs onReady once. That takeover is reached from ready(), from
// reading the samples or from the frame hook, whichever comes first. An odd sample count is padded
// with a zero, because a frame is a pair.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> stereo) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->base_ = std::make_shared<PcmBuffer>();
    if (stereo.size() % 2) stereo.push_back(0);
    c->base_->samples = std::move(stereo);
    return c;
}

namespace {
// Weak pointers, so being listed does not keep a dropped clip alive; its entry goes at the next
// TakeOverFinished().
std::vector<std::weak_ptr<const AudioClip>>& PendingClips() {
    static std::vector<std::weak_ptr<const AudioClip>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, std::future<std::vector<int16_t>> samples,
                                              std::function<void(const std::vector<int16_t>&)> onReady) {
    std::shared_ptr<AudioClip> c = FromSamples(std::move(name), {});
    c->pending_ = std::move(samples);
    c->onReady_ = std::move(onReady);
    PendingClips().push_back(c);
    Audio::EnsureFrameHook();
    return c;
}

void AudioClip::TakeOverFinished() {
    std::erase_if(PendingClips(), [](const std::weak_ptr<const AudioClip>& w) {
        std::shared_ptr<const AudioClip> c = w.lock();
        // ready() is called for its effect too: it takes the samples over and so runs onReady.
        return !c || c->ready();
    });
}

bool AudioClip::ready() const {
    // The future is invalid both for clips made directly from samples and after a takeover.
    if (!pending_.valid()) return true;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Wait();
    return true;
}

const PcmBuffer& AudioClip::Wait() const {
    if (pending_.valid()) {
        std::vector<int16_t> stereo;
        try {
            stereo = pending_.get();
        } catch (const std::future_error&) {
            // The render never ran (its worker stopped first): the clip stays silent.
        }
        if (stereo.size() % 2) stereo.push_back(0);
        base_->samples = std::move(stereo);
        // The future is already spent here, so a callback that reads this clip gets the new
        // samples at once and does not enter this block again.
        if (auto done = std::move(onReady_)) done(base_->samples);
        onReady_ = nullptr;
    }
    return *base_;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return fail("empty WAV data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The argument 1 makes SDL close `rw` itself, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return fail(std::string("not a readable WAV: ") + SDL_GetError());
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, kRate) < 0) {
        SDL_FreeWAV(buf);
        return fail(std::string("unsupported WAV format: ") + SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
    // mono at 44100 Hz end as 4000 bytes of 16-bit stereo.
    std::vector<uint8_t> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.len = static_cast<int>(len);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(std::string("WAV conversion failed: ") + SDL_GetError());
    // len_cvt is filled in by the conversion; without one the input length stands.
    size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
    std::vector<int16_t> samples(outBytes / sizeof(int16_t));
    std::copy(work.begin(), work.begin() + static_cast<long>(samples.size() * sizeof(int16_t)),
              reinterpret_cast<uint8_t*>(samples.data()));
    return FromSamples(std::move(name), std::move(samples));
}

std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& in, float ratio) {
    size_t frames = in.size() / 2;
    if (ratio <= 0 || frames == 0) return {};
    size_t outFrames = static_cast<size_t>(std::lround(static_cast<double>(frames) / ratio));
    std::vector<int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * ratio;
        size_t k = static_cast<size_t>(pos);
        double f = pos - static_cast<double>(k);
        // Both indices stop at the last frame: 2 frames at ratio 0.5 give 4, and the one at
        // position 1.5 repeats frame 1.
        size_t k1 = std::min(k + 1, frames - 1);
        k = std::min(k, frames - 1);
        for (int ch = 0; ch < 2; ++ch) {
            double a = in[k * 2 + ch], b = in[k1 * 2 + ch];
            out[i * 2 + ch] = static_cast<int16_t>(std::lround(a + (b - a) * f));
        }
    }
    return out;
}

std::shared_ptr<PcmBuffer> AudioClip::Resampled(float ratio) const {
    // A ratio of 0.91875 becomes key 919. The copy is made from the key, not from the exact ratio,
    // so its content does not depend on which caller came first.
    int key = static_cast<int>(std::lround(ratio * 1000));
    if (key <= 0) key = 1;
    // Must come before base_ is shared or resampled, or a pending clip would cache an empty copy.
    Wait();
    if (key == 1000) return base_;
    auto& slot = pitched_[key];
    if (!slot) {
        slot = std::make_shared<PcmBuffer>();
        slot->samples = ResampleStereo(base_->samples, static_cast<float>(key) / 1000.0f);
    }
    return slot;
}

}  // namespace eng
