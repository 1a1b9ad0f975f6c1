// One hit definition of a power level and its enumerations. Skills hold references into the
// loaded asset (a few rewrite `hitType` or `pushVector.x` for the rest of the run), never copies.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/data/RecordIO.h"
#include "foundation/sound/SoundIndex.h"

// Describes what one hit does to its target: damage, push, stun, effects and whether it can be
// countered or can break a block. A power level holds a list of such records, and
// CharacterInfo::FindHitData picks one by its index value. The enums carry explicit numbers with
// matching ranges, and Serialize ties each field to its key.
enum class HitType { Normal = 0, Hard = 1, Broken = 2 };
enum class HitDirection { Horizontal = 0, Vertical = 1, None = 2 };
enum class HitDataIndexName {
    NONE = 0, ATK_COMBO_1 = 1, ATK_COMBO_2 = 2, ATK_COMBO_3 = 3, ATK_COMBO_4 = 4, NORMAL_MOVE = 5,
    ULTIMATE_MOVE_0 = 6, SUPER_ATK_1 = 7, SUPER_ATK_2 = 8, SUPER_ATK_PUSH = 9, DASH_ATK = 10,
    COUNTER = 11, COUNTER_ATK = 12, ULTIMATE_MOVE_1 = 13, ULTIMATE_MOVE_2 = 14, ULTIMATE_MOVE_LOSE = 15
};
// These ranges repeat the enums' lowest and highest values and must be changed along with them.
template <> struct record::EnumRange<HitType> { static constexpr int min = 0, max = 2; };
template <> struct record::EnumRange<HitDirection> { static constexpr int min = 0, max = 2; };
template <> struct record::EnumRange<HitDataIndexName> { static constexpr int min = 0, max = 15; };
// One more than the highest index, 15; ToString uses it as the limit of its name table.
constexpr int kHitDataIndexCount = 16;
const char* ToString(HitDataIndexName v);

struct HitData {
    HitDataIndexName index = HitDataIndexName::NONE;
    HitType hitType = HitType::Normal;
    HitDirection hitDirection = HitDirection::Horizontal;
    int dame = 0;
    std::string hitFx;  // effect template path; may be empty
    SoundIndex hitSound = SoundIndex::None;
    eng::Vector2 pushVector;
    float friction = 0;
    float stunTime = 0;
    float moveTime = 0;
    bool canCounter = false;
    bool canBreakBlock = false;
    bool showSlowMotion = false;

    template <class Ar>
    void Serialize(Ar& ar) {
        // A member without a line here would keep its default whatever the content says.
        ar("index", index);
        ar("hitType", hitType);
        ar("hitDirection", hitDirection);
        ar("dame", dame);
        ar("hitFx", hitFx);
        ar("hitSound", hitSound);
        ar("pushVector", pushVector);
        ar("friction", friction);
        ar("stunTime", stunTime);
        ar("moveTime", moveTime);
        ar("canCounter", canCounter);
        ar("canBreakBlock", canBreakBlock);
        ar("showSlowMotion", showSlowMotion);
    }
};
