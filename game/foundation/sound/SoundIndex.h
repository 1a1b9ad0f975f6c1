// A fighter's sound slots; power levels list one clip per slot they use.
#pragma once
#include "foundation/data/RecordIO.h"

enum class SoundIndex {
    None = 0, TELEPORT = 1, KI_CHARGE_START = 2, KI_CHARGE_LOOP = 3, JUMP = 4, ATK_1 = 5, ATK_2 = 6,
    ATK_3 = 7, HIT_1 = 8, HIT_2 = 9, HIT_3 = 10, HIT_4 = 11, HIT_5 = 12, NORMAL_SKILL = 13,
    FINAL_SKILL_CHARGE = 14, FINAL_SKILL_LAUNCH = 15, TRANSFORM = 16, COUNTER = 17, GROUND_SMASH = 18,
    DASH = 19, HIT_START_SKILL = 20, HIT_SKILL = 21, HIT_SKILL_FINAL = 22
};
template <> struct record::EnumRange<SoundIndex> { static constexpr int min = 0, max = 22; };

// One entry of a power level's sound list; `clip` is the sound's resource path.
struct SoundData {
    SoundIndex soundIndex = SoundIndex::None;
    std::string clip;
    float volume = 0.7f;
    float pitch = 1.0f;
    bool isLoop = false;

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("soundIndex", soundIndex);
        ar("clip", clip);
        ar("volume", volume);
        ar("pitch", pitch);
        ar("isLoop", isLoop);
    }
};
