// The sound cache: a rendered recipe is kept in the data folder and read back by later loads;
// an edited recipe, a changed layout of the same recipe, a damaged entry and a recipe rendering
// on a worker while a source waits to play it each do what a player's next launch relies on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/device/DataFolder.h"
#include "support/WorldFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kBeep = R"({"layers":[{"wave":"sine","freq":440,"duration":0.2}]})";
constexpr const char* kBeepLower = R"({"layers":[{"wave":"sine","freq":330,"duration":0.2}]})";

class SoundCacheTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Audio::Shutdown();
        Audio::Init(Audio::Mode::Silent);
        base_ = fs::path(::testing::TempDir()) / ("korvane_sound_cache_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "assets/Sounds");
        SetDataFolder((base_ / "data").string());
        oldRoot_ = Resources::root();
        Resources::SetRoot((base_ / "assets").string());
        Fresh();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Resources::SetRoot(oldRoot_);
        Resources::ClearCache();
        SetDataFolder("");
        Audio::Shutdown();
        fs::remove_all(base_);
    }
    void WriteRecipe(const std::string& text) { std::ofstream(base_ / "assets/Sounds/Beep.json") << text; }
    // A later launch: nothing in memory, only what the data folder keeps.
    static void Fresh() {
        Resources::ClearCache();
        Resources::ClearErrors();
    }
    static std::vector<int16_t> Rendered(const char* recipe) {
        return RenderSoundRecipe("x", json::parse(recipe)).clip->samples();
    }
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> out;
        if (fs::exists(soundcache::Folder()))
            for (auto& e : fs::directory_iterator(soundcache::Folder())) out.push_back(e.path());
        return out;
    }
    fs::path base_;
    std::string oldRoot_;
};

TEST_F(SoundCacheTest, LaterLoadsReadTheStoredSoundUntilTheRecipeChanges) {
    WriteRecipe(kBeep);
    auto first = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->samples(), Rendered(kBeep));
    ASSERT_EQ(Entries().size(), 1u) << "the render is stored";

    // Proof that a later load reads the entry: plant other samples under the recipe's key.
    const std::vector<int16_t> planted(200, 1234);
    ASSERT_TRUE(
        soundcache::Write(soundcache::Folder(), "Sounds/Beep", soundcache::Key(json::parse(kBeep)), planted));
    Fresh();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->samples(), planted);

    // The same recipe laid out differently is the same sound.
    WriteRecipe(R"({ "layers": [ { "duration": 0.2, "freq": 440, "wave": "sine" } ] })");
    Fresh();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->samples(), planted);

    // An edited recipe renders again and replaces the entry.
    WriteRecipe(kBeepLower);
    Fresh();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->samples(), Rendered(kBeepLower));
    EXPECT_EQ(Entries().size(), 1u) << "the old version's entry is gone";
    Fresh();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->samples(), Rendered(kBeepLower));
}

TEST_F(SoundCacheTest, DamagedEntryRendersAgain) {
    WriteRecipe(kBeep);
    ASSERT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->samples(), Rendered(kBeep));
    ASSERT_EQ(Entries().size(), 1u);
    fs::path entry = Entries()[0];
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"a changed sample",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(100);
             f.put('\x7f');
         }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
    };
    for (const Damage& d : damages) {
        d.apply(entry);
        Fresh();
        auto clip = Resources::Load<AudioClip>("Sounds/Beep");
        ASSERT_TRUE(clip) << d.what;
        EXPECT_EQ(clip->samples(), Rendered(kBeep)) << d.what;
        EXPECT_TRUE(Resources::Errors().empty()) << d.what;
    }
}

TEST_F(SoundCacheTest, RecipeMissingFromTheCacheRendersOnAWorkerAndPlaysWhenReady) {
    constexpr const char* kLoop = R"({"loop":true,"bpm":240,"tracks":[{"notes":"C4:1 E4:1 G4:2"}]})";
    WriteRecipe(kLoop);
    auto clip = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_TRUE(clip);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "waiting for its clip counts as playing";
    EXPECT_EQ(Audio::backend().ActiveVoices(), 0);
    // The frames take the finished render over, store it and start the source.
    // The bound only ends a hang: on a loaded machine the worker may wait seconds for a core.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Entries().empty() && std::chrono::steady_clock::now() < giveUp) {
        Step(1);
        usleep(1000);
    }
    EXPECT_EQ(Entries().size(), 1u) << "stored for the next launch";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Audio::backend().ActiveVoices(), 1) << "started once the clip was ready";
    EXPECT_EQ(clip->samples(), Rendered(kLoop));

    // A broken recipe is still a content error at load, not later.
    WriteRecipe(R"({"loop":true,"tracks":[{"notes":"C4:1","wave":"sinus"}]})");
    Fresh();
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Beep"));
    ASSERT_EQ(Resources::Errors().size(), 1u);
    EXPECT_NE(Resources::Errors()[0].find("tracks[0].wave"), std::string::npos);
}

}  // namespace
}  // namespace eng
