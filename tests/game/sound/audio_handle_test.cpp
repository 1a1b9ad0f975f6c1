// A fighter's sounds: mute decided once, objects at the scene root, first match wins, pause
// and resume of every sound, smooth stops and power-level changes.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/core/GameObject.h"
#include "foundation/sound/AudioHandle.h"

using namespace eng;

namespace {

// Exercises a fighter's sound component through its public calls and then inspects the audio
// sources it made. InitAudio turns a list of entries into one source each, and PlaySound,
// StopSound and the others find them by index. The tests reach the sources by list position, which
// lets them tell apart two entries that share an index. Time matters only for fades and for
// deferred destruction, so only those tests step the world.
SoundData Entry(SoundIndex index, const char* clip, bool loop, float volume = 0.7f) {
    SoundData d;
    d.soundIndex = index;
    d.clip = clip;
    d.isLoop = loop;
    d.volume = volume;
    return d;
}

class AudioHandleTest : public SoundTest {
protected:
    // The object's name matters: the sound objects are named after it, as in Hero_sound_0.
    AudioHandle* Fighter() { return GameObject::Create("Hero")->AddComponent<AudioHandle>(); }
    std::vector<SoundData> List() {
        // Entries 1 and 2 share HIT_1 on purpose, to show which of the two answers. All of them
        // loop, so none ends on its own before a check.
        return {Entry(SoundIndex::KI_CHARGE_LOOP, "Sounds/Music/PREPARE", true, 0.8f),
                Entry(SoundIndex::HIT_1, "Sounds/Menu/KO", true, 0.5f),
                Entry(SoundIndex::HIT_1, "Sounds/Menu/KO", true, 0.5f)};
    }
    static AudioSource* Src(AudioHandle* h, size_t i) { return h->sounds[i]->source.get(); }
};

TEST_F(AudioHandleTest, MutedAtSetUpStaysSilentForItsWholeLife) {
    // Has to come before InitAudio, which reads the setting and keeps the answer in isMute.
    GameData::I()->SetSoundStatus(false);
    AudioHandle* h = Fighter();
    h->InitAudio(List());
    EXPECT_TRUE(h->isMute);
    EXPECT_TRUE(h->sounds.empty());
    EXPECT_EQ(GameObject::Find("Hero_sound_0"), nullptr);
    GameData::I()->SetSoundStatus(true);  // switched on during the battle
    h->PlaySound(SoundIndex::HIT_1);
    // Loading a list must not bring sources into being either, even though the setting is on by
    // now.
    h->LoadAudio(List());
    EXPECT_TRUE(h->sounds.empty());
    EXPECT_EQ(Audio::backend().ActiveVoices(), 0);

    AudioHandle* later = GameObject::Create("Later")->AddComponent<AudioHandle>();
    later->InitAudio(List());  // set up after the switch: has sound
    EXPECT_FALSE(later->isMute);
    later->PlaySound(SoundIndex::HIT_1);
    // Position 1 is the first HIT_1 entry of the list.
    EXPECT_TRUE(Src(later, 1)->isPlaying());
}

TEST_F(AudioHandleTest, SoundObjectsSitAtTheSceneRootAndTheFirstMatchPlays) {
    AudioHandle* h = Fighter();
    h->InitAudio(List());
    ASSERT_EQ(h->sounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Find("Hero_sound_" + std::to_string(i));
        ASSERT_NE(g, nullptr);
        // No parent means that the fighter's destruction does not take the sound object with it.
        EXPECT_EQ(g->transform()->parent(), nullptr);
        EXPECT_EQ(Src(h, i)->gameObject(), g);
        EXPECT_TRUE(Src(h, i)->clip());
        EXPECT_TRUE(Src(h, i)->loop());
    }
    h->PlaySound(SoundIndex::HIT_1);
    EXPECT_TRUE(Src(h, 1)->isPlaying());
    EXPECT_FALSE(Src(h, 2)->isPlaying()) << "a duplicate index never plays";
    EXPECT_FLOAT_EQ(Src(h, 1)->volume(), 0.5f);
    h->PlaySound(SoundIndex::DASH);  // no entry: nothing
    h->StopSound(SoundIndex::HIT_1);
    EXPECT_FALSE(Src(h, 1)->isPlaying());
}

TEST_F(AudioHandleTest, PauseAndResumeActOnEverySoundWhateverTheIndex) {
    AudioHandle* h = Fighter();
    h->InitAudio(List());
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    h->PlaySound(SoundIndex::HIT_1);
    // The index passed in plays no part: naming one sound pauses both, and None below resumes
    // both.
    h->PauseSound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_TRUE(Src(h, 0)->isPaused());
    EXPECT_TRUE(Src(h, 1)->isPaused());
    h->ResumeSound(SoundIndex::None);
    EXPECT_TRUE(Src(h, 0)->isPlaying());
    EXPECT_TRUE(Src(h, 1)->isPlaying());
}

TEST_F(AudioHandleTest, SmoothStopFadesThenStopsAndPlayCancelsTheFade) {
    AudioHandle* h = Fighter();
    h->InitAudio(List());
    AudioSource* s = Src(h, 0);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    h->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    // 13 steps are 13 / 64 = 0.203 s, about halfway through the 0.4 s fade, so the volume lies
    // strictly between 0 and the entry's 0.8.
    Step(13);  // about 0.2 s
    EXPECT_GT(s->volume(), 0.0f);
    EXPECT_LT(s->volume(), 0.8f);
    EXPECT_TRUE(s->isPlaying());
    // 26 steps in all make 0.406 s, just past the end of the fade, where the source is both at
    // zero and stopped.
    Step(13);  // past 0.4 s
    EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_FALSE(s->isPlaying());

    // Played again mid-fade: the fade dies without stopping it and the volume comes back.
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    h->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    Step(13);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    // A full second is far longer than the fade had left, so a fade that survived the replay would
    // have silenced the source by now.
    Step(64);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
}

TEST_F(AudioHandleTest, LoadAudioSwapsClipsAndIgnoresExtraEntries) {
    AudioHandle* h = Fighter();
    h->InitAudio({Entry(SoundIndex::ATK_1, "Sounds/Menu/CLICK", false)});
    AudioClipPtr before = Src(h, 0)->clip();
    // The first entry replaces the data, clip and loop flag of the only source. The second has no
    // source to go to and must not create one.
    h->LoadAudio({Entry(SoundIndex::ATK_2, "Sounds/Menu/FIGHT", true), Entry(SoundIndex::ATK_3, "Sounds/Menu/KO", false)});
    ASSERT_EQ(h->sounds.size(), 1u);
    EXPECT_EQ(h->sounds[0]->soundData.soundIndex, SoundIndex::ATK_2);
    EXPECT_NE(Src(h, 0)->clip(), before);
    EXPECT_TRUE(Src(h, 0)->loop());
    EXPECT_EQ(GameObject::Find("Hero_sound_1"), nullptr);
}

TEST_F(AudioHandleTest, ALoopStopsWithItsFighterButTheObjectsStay) {
    AudioHandle* h = Fighter();
    h->InitAudio(List());
    // Fetched now because the component must not be used once its fighter is destroyed.
    AudioSource* loop = Src(h, 0);
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    Destroy(h->gameObject());
    // Destruction takes effect during a step, and the loop is stopped along with it.
    Step();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_NE(GameObject::Find("Hero_sound_0"), nullptr);
}

}  // namespace
