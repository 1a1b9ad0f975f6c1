// The mixer on SDL's dummy driver (set by CTest) and the silent fallback when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

AudioClipPtr Tone(float seconds) {
    std::vector<int16_t> s(size_t(seconds * AudioClip::kRate) * 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t((i / 2 % 100) * 300 - 15000);
    return AudioClip::FromSamples("tone", std::move(s));
}

template <class F>
bool Within(double seconds, F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsoleLevel(log::Level::Error);
        Audio::Shutdown();
        // CTest is meant to set this; make sure the mixer never reaches for a real card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioDevice, DummyDriverPlaysPausesResumesAndStops) {
    Audio::Init();
    ASSERT_FALSE(Audio::IsSilent());
    EXPECT_STREQ(Audio::backend().name(), "sdl");

    auto loop = Tone(0.2f);
    Voice v;
    v.Play(loop, 0.5f, 1.0f, true);
    EXPECT_TRUE(v.IsPlaying());
    v.Pause();
    EXPECT_FALSE(v.IsPlaying());
    EXPECT_TRUE(v.IsPaused());
    v.Resume();
    EXPECT_TRUE(v.IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(v.IsPlaying());  // looping past its length
    v.Stop();
    EXPECT_FALSE(v.IsPlaying());

    // A short one-shot ends by itself; its pitched copy plays too.
    Voice once;
    once.Play(Tone(0.05f), 1, 1.5f, false);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_TRUE(Within(3, [&] { return !once.IsPlaying(); }));
}

TEST_F(AudioDevice, ManyVoicesOverlapBeyondTheFirstChannels) {
    Audio::Init();
    auto clip = Tone(1);
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 70; ++i) {
        voices.push_back(std::make_unique<Voice>());
        voices.back()->Play(clip, 0.1f, 1 + 0.01f * float(i % 3), true);
    }
    for (auto& v : voices) EXPECT_TRUE(v->IsPlaying());
    EXPECT_EQ(Audio::backend().ActiveVoices(), 70);
    // Restarting one voice keeps one voice for it.
    voices[0]->Play(clip, 0.1f, 1, true);
    EXPECT_EQ(Audio::backend().ActiveVoices(), 70);
    voices.clear();  // voices stop with their owners
    EXPECT_EQ(Audio::backend().ActiveVoices(), 0);
}

TEST_F(AudioDevice, AVoiceKeepsItsClipAliveAndStopsWithTheDevice) {
    Audio::Init();
    Voice v;
    v.Play(Tone(1), 1, 1.25f, true);  // the clip itself is gone after this line
    EXPECT_TRUE(v.IsPlaying());
    Audio::Shutdown();
    EXPECT_FALSE(v.IsPlaying());
    v.Stop();  // on a closed device: nothing to do, no crash
}

TEST_F(AudioDevice, NoDeviceRunsSilentAndSaysSoOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string keep = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int warnings = log::Count(log::Level::Warning);
    Audio::Init();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_STREQ(Audio::backend().name(), "null");
    EXPECT_EQ(log::Count(log::Level::Warning), warnings + 1);
    // Silent voices keep time: a one-shot ends after its length, a loop does not.
    Voice once, loop;
    once.Play(Tone(0.05f), 1, 1, false);
    loop.Play(Tone(0.05f), 1, 1, true);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_TRUE(Within(2, [&] { return !once.IsPlaying(); }));
    EXPECT_TRUE(loop.IsPlaying());
    loop.Pause();
    EXPECT_TRUE(loop.IsPaused());
    // Opening again later does not repeat the message.
    Audio::Shutdown();
    Audio::Init();
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_EQ(log::Count(log::Level::Warning), warnings + 1);
    EXPECT_FALSE(loop.IsPlaying());  // voices of a closed device read as stopped
    if (old) {
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace eng
