// The audio source component: template fields, clips loaded by path, play on enable, stop on
// disable, and volume fades that die with the source.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioFade.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace eng {
namespace {

// Each test gets its own asset folder and a freshly started silent audio device, so neither cached
// clips nor leftover errors from another test can affect it.
class SourceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Audio::Shutdown();
        Audio::Init(Audio::Mode::Silent);
        Tweens::KillAll();
        dir_ = ::testing::TempDir() + "audio_assets_" + std::to_string(::getpid());  // suites run in parallel
        std::filesystem::create_directories(dir_ + "/Sounds");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(dir_ + "/Sounds/Hum.json") << R"({"loop":true,"layers":[{"wave":"triangle","freq":220,"duration":0.5}]})";
        std::ofstream(dir_ + "/Sounds/Broken.json") << R"({"layers":[{"wave":"sinus"}]})";
        std::ofstream(dir_ + "/Humming.json")
            << R"({"name":"Humming","components":[{"type":"AudioSource","clip":"Sounds/Hum","volume":0.4,"loop":true,"pitch":1.5}]})";
        // Saved before SetRoot replaces it, because TearDown has to hand the old root back to the
        // suites that follow in this process.
        oldRoot_ = Resources::root();
        Resources::SetRoot(dir_);
        Resources::ClearCache();
        // One test below expects exactly two errors, so the list has to start empty.
        Resources::ClearErrors();
    }
    // Runs in the reverse direction of SetUp: fades first, then the world with its sources, then
    // the cached clips, and the audio device last.
    void TearDown() override {
        Tweens::KillAll();
        WorldTest::TearDown();
        Resources::SetRoot(oldRoot_);
        Resources::ClearCache();
        Audio::Shutdown();
    }
    std::string dir_, oldRoot_;
};

TEST_F(SourceTest, TemplateSourcePlaysOnEnableAndStopsWhenDisabled) {
    GameObject* tpl = Resources::LoadTemplate("Humming");
    ASSERT_NE(tpl, nullptr);
    GameObject* g = Instantiate(tpl);
    auto* s = g->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip());
    // The recipe asks for 0.5 s, so 22050 frames means a rate of 44100 per second.
    EXPECT_EQ(s->clip()->frames(), 22050);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake is on by default";
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_TRUE(s->isPaused());
    s->Play();  // Play restarts a paused source
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SourceTest, BadRecipesAndMissingClipsAreContentErrorsNamingTheFile) {
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Broken"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Nothing"));
    // An ASSERT, since the lines below index entries 0 and 1.
    ASSERT_EQ(Resources::Errors().size(), 2u);
    EXPECT_NE(Resources::Errors()[0].find("assets/Sounds/Broken.json: layers[0].wave"), std::string::npos);
    EXPECT_NE(Resources::Errors()[1].find("assets/Sounds/Nothing"), std::string::npos);
    // A source without a clip plays nothing and does not fail.
    auto* s = GameObject::Create("quiet")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SourceTest, VolumeFadeDiesWithTheSourceAndCanBeKilledByIt) {
    auto* s = GameObject::Create("src")->AddComponent<AudioSource>();
    s->SetClip(Resources::Load<AudioClip>("Sounds/Hum"));
    s->SetLoop(true);
    s->Play();
    int completes = 0;
    // At 1/64 s a frame, 0.5 s is 32 frames. After 16 of them a linear fade from 1 to 0 stands at
    // 0.5.
    FadeVolume(s, 0, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Step(16);
    EXPECT_NEAR(s->volume(), 0.5f, 1e-5);
    EXPECT_EQ(Tweens::Kill(s), 1);  // Sound::Play relies on this to cancel a smooth stop
    // Long enough for the killed fade to have finished. The volume must stay at 0.5, and the final
    // check on completes shows that a kill does not fire OnComplete.
    Step(32);
    EXPECT_NEAR(s->volume(), 0.5f, 1e-5);
    FadeVolume(s, 1, 0.5f);
    Step(4);
    // Only 4 of the 32 frames have passed, so the tween is still running when its target goes.
    Destroy(s->gameObject());
    Step(64);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

TEST_F(SourceTest, TwoMusicSourcesCrossFade) {
    auto* from = GameObject::Create("music_a")->AddComponent<AudioSource>();
    auto* to = GameObject::Create("music_b")->AddComponent<AudioSource>();
    for (AudioSource* s : {from, to}) {
        s->SetClip(Resources::Load<AudioClip>("Sounds/Hum"));
        s->SetLoop(true);
    }
    from->Play();
    // Silenced before Play, so the second track is not heard at full volume before its fade
    // begins.
    to->SetVolume(0);
    to->Play();
    FadeVolume(from, 0, 1)->SetEase(Ease::Linear);
    FadeVolume(to, 1, 1)->SetEase(Ease::Linear);
    Step(32);
    EXPECT_NEAR(from->volume(), 0.5f, 1e-5);
    EXPECT_NEAR(to->volume(), 0.5f, 1e-5);
    EXPECT_TRUE(from->isPlaying());
    EXPECT_TRUE(to->isPlaying());
    Step(32);
    // Compared exactly, unlike the halfway values: a finished fade must land on its end value with
    // no rounding left.
    EXPECT_EQ(from->volume(), 0);
    EXPECT_EQ(to->volume(), 1);
    EXPECT_TRUE(from->isPlaying()) << "a fade changes the volume only";
}

}  // namespace
}  // namespace eng
