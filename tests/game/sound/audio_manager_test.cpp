// The menu sound and music player: sources made at start, settings read on every call, first
// match wins, tracks overlap, and the shipped template's content.
#include <gtest/gtest.h>

#include <filesystem>

#include "SoundFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "foundation/sound/AudioManager.h"

using namespace eng;

namespace {

// Checks the menu's audio component in two ways: on a small instance filled by hand, and on the
// resources the game ships. Make fills the sound and music lists and then steps once so that Start
// can build the sources. The tests after that call PlaySound, PlayMusic and StopMusic and look at
// each source's state and at the mixer's voice count. The last two tests need no instance: they
// read the template and render the recipes directly.
class AudioManagerTest : public SoundTest {
protected:
    AudioManager* Make() {
        GameObject* g = GameObject::Create("AudioManager");
        auto* m = g->AddComponent<AudioManager>();
        AudioClipPtr clip = LongClip();
        // CLICK appears twice with different volumes, 0.5 at position 0 and 0.9 at position 2, so
        // the volume as well as the source shows which entry played.
        for (auto [index, vol] : {std::pair{MenuSoundIndex::CLICK, 0.5f}, std::pair{MenuSoundIndex::BACK, 0.6f},
                                  std::pair{MenuSoundIndex::CLICK, 0.9f}}) {
            MenuSound s;
            s.soundIndex = index;
            s.clip = clip;
            s.volume = vol;
            m->sounds.push_back(s);
        }
        for (MusicIndex index : {MusicIndex::MAIN, MusicIndex::BATTLE}) {
            Music music;
            music.musicIndex = index;
            music.clip = clip;
            music.pitch = 1.25f;
            m->musics.push_back(music);
        }
        // Start runs in this step and makes a source for each entry, so both lists must be
        // complete before it.
        Step();  // Start
        return m;
    }
};

TEST_F(AudioManagerTest, StartGivesEveryEntryItsOwnSourceOnANamedChild) {
    AudioManager* m = Make();
    for (size_t i = 0; i < m->sounds.size(); ++i) {
        AudioSource* s = m->sounds[i].source.get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "sound_" + std::to_string(i));
        EXPECT_EQ(s->transform()->parent(), m->transform());
        EXPECT_EQ(s->clip(), m->sounds[i].clip);
        EXPECT_FALSE(s->loop());
        EXPECT_FALSE(s->isPlaying());
    }
    for (size_t i = 0; i < m->musics.size(); ++i) {
        AudioSource* s = m->musics[i].source.get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "music_" + std::to_string(i));
        EXPECT_TRUE(s->loop());
    }
    // Start only chooses the current track; nothing has been played yet.
    EXPECT_EQ(m->currentMusic, MusicIndex::MAIN);
}

TEST_F(AudioManagerTest, MenuSoundsFollowTheSettingOnEveryCallAndTheFirstMatchPlays) {
    AudioManager* m = Make();
    GameData::I()->SetSoundStatus(false);
    m->PlaySound(MenuSoundIndex::CLICK);
    // The same instance is silent here and plays a moment later, so the setting is not stored at
    // start.
    EXPECT_FALSE(m->sounds[0].source->isPlaying());
    GameData::I()->SetSoundStatus(true);
    m->PlaySound(MenuSoundIndex::CLICK);
    EXPECT_TRUE(m->sounds[0].source->isPlaying());
    EXPECT_FLOAT_EQ(m->sounds[0].source->volume(), 0.5f);
    EXPECT_FALSE(m->sounds[2].source->isPlaying()) << "a duplicate index never plays";
    EXPECT_FALSE(m->sounds[1].source->isPlaying());
    m->PlaySound(MenuSoundIndex::KO);  // no entry: nothing
    m->PlaySound(MenuSoundIndex::None);
    // One voice in the whole mixer: the unknown index and None neither started a source nor
    // stopped the one playing.
    EXPECT_EQ(Audio::backend().ActiveVoices(), 1);
}

TEST_F(AudioManagerTest, MusicFollowsItsSettingAndTracksOverlap) {
    AudioManager* m = Make();
    GameData::I()->SetMusicStatus(false);
    m->PlayMusic(MusicIndex::BATTLE);
    EXPECT_FALSE(m->musics[1].source->isPlaying());
    // A refused track must not become the current one, or a later StopMusic would stop the wrong
    // source.
    EXPECT_EQ(m->currentMusic, MusicIndex::MAIN) << "unchanged while music is off";
    GameData::I()->SetMusicStatus(true);

    m->PlayMusic(MusicIndex::MAIN);
    m->PlayMusic(MusicIndex::BATTLE);
    EXPECT_TRUE(m->musics[0].source->isPlaying()) << "another track does not stop the first";
    EXPECT_TRUE(m->musics[1].source->isPlaying());
    EXPECT_EQ(m->currentMusic, MusicIndex::BATTLE);
    EXPECT_FLOAT_EQ(m->musics[1].source->pitch(), 1.25f);

    m->PlayMusic(MusicIndex::BATTLE);  // restarts: still one voice for it
    // One voice for MAIN and one for BATTLE. Playing a track again reuses its source and does not
    // layer a second voice.
    EXPECT_EQ(Audio::backend().ActiveVoices(), 2);
    m->PlayMusic(MusicIndex::PREPARE);  // no entry: current track unchanged
    EXPECT_EQ(m->currentMusic, MusicIndex::BATTLE);

    GameData::I()->SetMusicStatus(false);
    // BATTLE is the current track and stops, while MAIN, started earlier, keeps playing although
    // music is switched off.
    m->StopMusic();  // ignores the setting; stops the current track only
    EXPECT_FALSE(m->musics[1].source->isPlaying());
    EXPECT_TRUE(m->musics[0].source->isPlaying());
}

TEST_F(AudioManagerTest, ShippedTemplateHasEveryMenuSoundAndTrack) {
    // Errors pile up across loads, so the list is emptied first; what the check below finds then
    // comes from this template. The streamed front() is evaluated only when the check fails, that
    // is when the list is not empty.
    Resources::ClearErrors();
    GameObject* tpl = Resources::LoadTemplate("Managers/AudioManager");
    ASSERT_NE(tpl, nullptr);
    auto* m = tpl->GetComponent<AudioManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Resources::Errors().empty()) << Resources::Errors().front();
    ASSERT_EQ(m->sounds.size(), 6u);
    ASSERT_EQ(m->musics.size(), 5u);
    for (int i = 0; i < 6; ++i) {
        // The entries must stand in the order of the enum, with position 0 holding value 0, and so
        // each index occurs once.
        EXPECT_EQ(m->sounds[i].soundIndex, static_cast<MenuSoundIndex>(i));
        ASSERT_TRUE(m->sounds[i].clip) << i;
        // Menu sounds are kept between 0.02 and 2 s; the music tracks below have to last more than
        // 5 s.
        EXPECT_GT(m->sounds[i].clip->length(), 0.02f);
        EXPECT_LT(m->sounds[i].clip->length(), 2.0f);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->musics[i].musicIndex, static_cast<MusicIndex>(i));
        ASSERT_TRUE(m->musics[i].clip) << i;
        EXPECT_GT(m->musics[i].clip->length(), 5.0f);
    }
}

TEST_F(AudioManagerTest, EverySoundRecipeRendersWithoutErrors) {
    namespace fs = std::filesystem;
    Resources::ClearErrors();
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(Resources::root() + "/Sounds")) {
        if (e.path().extension() != ".json") continue;
        // Turns a file path into a resource name: root/Sounds/Menu/KO.json becomes Sounds/Menu/KO.
        // generic_string keeps forward slashes on every platform.
        std::string rel = fs::relative(e.path(), Resources::root()).replace_extension().generic_string();
        auto clip = Resources::Load<AudioClip>(rel);
        ASSERT_TRUE(clip) << rel;
        double sum = 0;
        // Summed as double because a few loud samples are enough to overflow an int: 32767 squared
        // is already about 1.07 billion.
        for (int16_t s : clip->samples()) sum += double(s) * s;
        // The root mean square of the samples, on a scale that ends at 32767; 500 is about 1.5
        // percent of that.
        EXPECT_GT(std::sqrt(sum / double(clip->samples().size())), 500) << rel << " is nearly silent";
        ++count;
    }
    // Also keeps the test from passing on an empty folder, where the loop would check nothing.
    EXPECT_GE(count, 11);
    EXPECT_TRUE(Resources::Errors().empty()) << Resources::Errors().front();
}

}  // namespace
