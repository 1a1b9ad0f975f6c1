// An audio clip: 16-bit stereo PCM at 44.1 kHz held in memory, made from WAV bytes or from a
// synthesis recipe (so the game ships no binary audio). Pitch is done by resampling: each
// pitch (to a thousandth) is rendered once and cached on the clip with the back end's chunk.
// Clips are shared and immutable after creation; main thread only.
#pragma once
#include <cstdint>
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

    const std::string& name() const { return name_; }
    int frames() const { return base_->frames(); }
    float length() const { return static_cast<float>(frames()) / kRate; }
    const std::vector<int16_t>& samples() const { return base_->samples; }

    // The clip resampled by `ratio` (1.5 plays faster and is 1/1.5 as long); cached.
    std::shared_ptr<PcmBuffer> Resampled(float ratio) const;

private:
    AudioClip() = default;
    std::string name_;
    std::shared_ptr<PcmBuffer> base_;
    mutable std::map<int, std::shared_ptr<PcmBuffer>> pitched_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Linear-interpolation resampling of interleaved stereo: out has round(frames / ratio) frames.
std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& in, float ratio);

}  // namespace eng
