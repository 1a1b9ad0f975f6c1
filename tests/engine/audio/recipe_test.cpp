// Sound recipes: lengths, audible output, loops, note parsing and content errors; pitch
// resampling and WAV decoding of clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {
namespace {

using nlohmann::json;

// Root mean square of the samples from index from up to, but not including, to. The indices count
// single samples, not stereo frames, so callers double a frame number. An end past the data is cut
// to its size, and an empty range gives 0 instead of dividing by zero. For the samples 3 and -4
// the result is sqrt((9 + 16) / 2), about 3.54.
double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

TEST(SoundRecipe, RendersToTheExpectedLengthAndIsAudible) {
    struct Case {
        const char* name;
        const char* recipe;
        int frames;
    };
    // Expected lengths are seconds times 44100. The delayed layer ends at 0.1 + 0.3 = 0.4 s, which
    // is 17640 frames. The two notes at 120 bpm give 50715 frames or 1.15 s, not 1 s of beats plus
    // 0.2 s of release, so the last note lets go 0.05 s before its beat ends. The loop is exactly
    // four beats of 0.5 s, 88200 frames, with no tail added.
    const Case cases[] = {
        {"sine layer", R"({"layers":[{"wave":"sine","freq":440,"duration":0.5}]})", 22050},
        {"sweep and noise, delayed layer",
         R"({"layers":[{"wave":"square","freq":880,"freqEnd":110,"noise":0.3,"duration":0.2},
                       {"wave":"noise","lowpass":3000,"lowpassEnd":200,"highpass":80,"start":0.1,"duration":0.3}]})",
         17640},
        {"fixed duration cuts the tail", R"({"duration":0.1,"layers":[{"wave":"saw","duration":1}]})", 4410},
        {"notes at 120 bpm, tail included",
         R"({"bpm":120,"tracks":[{"wave":"triangle","notes":"C4:1 E4+G4:1","release":0.2}]})", 50715},
        {"looping notes end on the bar", R"({"bpm":120,"loop":true,"tracks":[{"notes":"C4:1 R:1 G4:2"}]})", 88200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecipeResult r = RenderSoundRecipe(c.name, json::parse(c.recipe));
        ASSERT_TRUE(r.errors.empty()) << r.errors.front();
        ASSERT_TRUE(r.clip);
        EXPECT_EQ(r.clip->frames(), c.frames);
        EXPECT_GT(Rms(r.clip->samples()), 2000);
    }
}

TEST(SoundRecipe, VolumeIsThePeakAndPanMovesTheSound) {
    RecipeResult r = RenderSoundRecipe("p", json::parse(R"({"volume":0.5,"layers":[{"pan":-1,"duration":0.2}]})"));
    ASSERT_TRUE(r.clip);
    int peakL = 0, peakR = 0;
    const auto& s = r.clip->samples();
    // Samples alternate left and right, so each step of two reads one frame. Widening to int
    // before abs keeps -32768 representable once its sign is dropped.
    for (size_t i = 0; i < s.size(); i += 2) {
        peakL = std::max(peakL, std::abs(int(s[i])));
        peakR = std::max(peakR, std::abs(int(s[i + 1])));
    }
    // Half of the 16-bit peak 32767 is 16383.5, and the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(peakL, 16384, 2);
    EXPECT_EQ(peakR, 0);
}

TEST(SoundRecipe, RestsAreSilentAndLoopTailsWrapToTheStart) {
    // C4 for one beat then a rest: the rest is silent unless the loop brings a tail round.
    const char* text = R"({"bpm":60,"loop":%s,"tracks":[{"notes":"C4:1 R:1","gate":1,"release":0.5}]})";
    // The recipe text doubles as a format string whose single %s takes the loop flag, so both
    // renders differ in nothing else. A percent sign added to the recipe would have to be doubled.
    char buf[256];
    std::snprintf(buf, sizeof buf, text, "false");
    auto plain = RenderSoundRecipe("a", json::parse(buf)).clip;
    std::snprintf(buf, sizeof buf, text, "true");
    auto looped = RenderSoundRecipe("b", json::parse(buf)).clip;
    ASSERT_TRUE(plain && looped);
    EXPECT_EQ(plain->frames(), 66150);  // 1 s note + 0.5 s release
    EXPECT_EQ(looped->frames(), 88200);  // two beats
    // Second half of the loop, after the release: silent.
    EXPECT_EQ(Rms(looped->samples(), 2 * 70000, 2 * 88200), 0);
}

TEST(SoundRecipe, ContentErrorsNameTheField) {
    struct Case {
        const char* recipe;
        const char* error;
    };
    const Case cases[] = {
        {R"({"layers":[{"wave":"sinus"}]})", "layers[0].wave: must be one of"},
        {R"({"layers":[{"freq":-5}]})", "layers[0].freq: must be between"},
        {R"({"layers":[{"frq":440}]})", "layers[0].frq: unknown field"},
        {R"({"tracks":[{"notes":"C4:1 H4:1"}]})", "tracks[0].notes: unknown note \"H4\""},
        {R"({"tracks":[{"notes":"C4:x"}]})", "tracks[0].notes: bad length"},
        {R"({"tracks":[{}]})", "tracks[0].notes: must be a text"},
        {R"({"volume":0.5})", "needs \"layers\" or \"tracks\""},
        {R"({"duration":600,"layers":[{}]})", "duration: must be between"},
        {R"([1,2])", "recipe: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        RecipeResult r = RenderSoundRecipe("bad", json::parse(c.recipe));
        EXPECT_FALSE(r.clip);
        ASSERT_FALSE(r.errors.empty());
        // Only the first error is compared, and the expected text needs to be just a part of it,
        // so the allowed values or ranges in the message can change freely.
        EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << r.errors.front();
    }
}

TEST(SoundRecipe, NoteNames) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
    EXPECT_FLOAT_EQ(NoteFrequency("A#3"), NoteFrequency("Bb3"));
    EXPECT_FLOAT_EQ(NoteFrequency("A5"), 880);
    // A frequency of 0 is the answer for a name that can't be read, such as one without an octave
    // ("A", "C#") or with a digit too many ("A44").
    for (const char* bad : {"", "H4", "A", "A44", "C#", "x1"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(AudioClipTest, PitchResamplesToTheExpectedLengthOncePerPitch) {
    std::vector<int16_t> one(44100 * 2);
    // The values climb from 0 to 19900 in steps of 100 and start over, which stays within 16 bits.
    for (size_t i = 0; i < one.size(); ++i) one[i] = int16_t(i % 200 * 100);
    auto clip = AudioClip::FromSamples("c", one);
    // Playing faster shortens the clip: 44100 / 1.5 = 29400 frames, and half speed doubles it to
    // 88200.
    EXPECT_EQ(clip->Resampled(1.5f)->frames(), 29400);
    EXPECT_EQ(clip->Resampled(0.5f)->frames(), 88200);
    EXPECT_EQ(clip->Resampled(2.0f)->frames(), 22050);
    // This compares the returned pointers, not their contents, so a second request for a pitch has
    // to hand back the same resampled data.
    EXPECT_EQ(clip->Resampled(1.5f), clip->Resampled(1.5f));
    EXPECT_EQ(clip->Resampled(1.0f)->samples, one);  // pitch 1 is the clip itself
    // Interpolated values stay between their neighbours (first samples are 0, 100, 200...).
    auto half = clip->Resampled(0.5f);
    // Index 2 is the left sample of the second frame. At half speed it falls midway between the
    // left samples 0 and 200 of the source, which gives 100.
    EXPECT_EQ(half->samples[2], 100);
}

// Builds a PCM WAV file in memory, with a 44-byte header and multi-byte numbers written low byte
// first. The caller picks rate, channels and bits, so files that need conversion can be made
// without assets on disk.
std::vector<uint8_t> Wav(int rate, int channels, int bits, int frames) {
    auto put32 = [](std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [](std::vector<uint8_t>& b, uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    uint32_t dataBytes = uint32_t(frames * channels * bits / 8);
    std::vector<uint8_t> b;
    for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
    // This size leaves out the first 8 bytes of the file, so it is the other 36 bytes of the
    // header plus the data.
    put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    put32(b, 16);
    put16(b, 1);
    put16(b, uint16_t(channels));
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate * channels * bits / 8));
    put16(b, uint16_t(channels * bits / 8));
    put16(b, uint16_t(bits));
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    put32(b, dataBytes);
    // Keeping the low byte of i * 37 gives a repeatable pattern that isn't silence; i = 7 gives
    // 259, stored as 3.
    for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(uint8_t(i * 37));
    return b;
}

TEST(AudioClipTest, WavIsConvertedToStereoAtTheClipRate) {
    std::string error;
    auto same = AudioClip::FromWav("w", Wav(44100, 2, 16, 4410), &error);
    ASSERT_TRUE(same) << error;
    EXPECT_EQ(same->frames(), 4410);
    auto mono = AudioClip::FromWav("m", Wav(22050, 1, 16, 2205), &error);
    ASSERT_TRUE(mono) << error;
    // 2205 frames at 22050 Hz last 0.1 s, and the length has to survive the change of rate. The
    // tolerance allows for a few frames gained or lost in resampling.
    EXPECT_NEAR(mono->length(), 0.1f, 0.002f);
    auto bytes = Wav(44100, 1, 16, 100);
    // Spoils the first letter of "RIFF" and leaves the rest of the file valid, so the refusal can
    // only come from the signature.
    bytes[0] = 'X';
    EXPECT_FALSE(AudioClip::FromWav("bad", bytes, &error));
    EXPECT_NE(error.find("WAV"), std::string::npos);
    EXPECT_FALSE(AudioClip::FromWav("empty", {}, &error));
}

}  // namespace
}  // namespace eng
