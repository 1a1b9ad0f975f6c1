// An audio clip: 16-bit stereo PCM at 44.1 kHz held in memory, made from WAV bytes or from a
// synthesis recipe (so the game ships no binary audio). Pitch is done by resampling: each
// pitch (to a thousandth) is rendered once and cached on the clip with the back end's chunk.
// A clip may be pending: its samples are still being made on a worker; ready() tells without
// waiting, reading the samples waits for them. Clips are shared and never change once ready;
// main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One playable buffer: interleaved stereo samples. `chunk` is the back end's handle for it,
// created on first play and released with the buffer.
struct PcmBuffer {
    std::vector<int16_t> samples;
    std::shared_ptr<void> chunk;
    int frames() const { return static_cast<int>(samples.size() / 2); }
};

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // From interleaved stereo samples at kRate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> stereo);
    // From a RIFF WAV file in memory (any rate and format SDL reads); nullptr on failure.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string* error = nullptr);

    // A clip whose samples `samples` delivers later (from a worker); empty samples make it silent.
    // `onReady` runs on the main thread when the clip takes them over.
    static std::shared_ptr<AudioClip> Pending(std::string name, std::future<std::vector<int16_t>> samples,
                                              std::function<void(const std::vector<int16_t>&)> onReady = {});
    // False while a worker is still making the samples; takes them over once it is done.
    bool ready() const;
    // Takes over the samples of every pending clip whose worker is done (the audio module's
    // frame hook runs it), so their onReady runs soon even if nothing plays them.
    static void TakeOverFinished();

    const std::string& name() const { return name_; }
    // These wait for a pending clip's samples; a voice asks ready() instead and never waits.
    int frames() const { return Wait().frames(); }
    float length() const { return static_cast<float>(frames()) / kRate; }
    const std::vector<int16_t>& samples() const { return Wait().samples; }

    // The clip resampled by `ratio` (1.5 plays faster and is 1/1.5 as long); cached.
    std::shared_ptr<PcmBuffer> Resampled(float ratio) const;

private:
    AudioClip() = default;
    const PcmBuffer& Wait() const;
    std::string name_;
    std::shared_ptr<PcmBuffer> base_;
    mutable std::map<int, std::shared_ptr<PcmBuffer>> pitched_;
    mutable std::future<std::vector<int16_t>> pending_;
    mutable std::function<void(const std::vector<int16_t>&)> onReady_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Linear-interpolation resampling of interleaved stereo: out has round(frames / ratio) frames.
std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& in, float ratio);

}  // namespace eng
