// Game sound tests: a fresh world, the silent mixer (it keeps time like a real one) and the
// player's sound and music settings switched on.
#pragma once
#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"
#include "foundation/progress/GameData.h"
#include "support/WorldFixture.h"

class SoundTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::Audio::Shutdown();
        eng::Audio::Init(eng::Audio::Mode::Silent);
        eng::Tweens::KillAll();
        GameData::I()->SetSoundStatus(true);
        GameData::I()->SetMusicStatus(true);
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        GameData::I()->SetSoundStatus(true);
        GameData::I()->SetMusicStatus(true);
        WorldTest::TearDown();
        eng::Audio::Shutdown();
    }
    // A clip long enough to still be playing at the end of any test.
    static eng::AudioClipPtr LongClip() {
        return eng::AudioClip::FromSamples("long", std::vector<int16_t>(eng::AudioClip::kRate * 2 * 30, 1000));
    }
};
