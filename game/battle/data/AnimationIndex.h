// Ids (string hashes) of the animation names every fighter body must contain. Filled once, at
// static initialisation, from the same hash the animators use.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Hash.h"

// Gives each battle action the id of the animation it plays, so code can compare and start
// animations by number. Several actions share an animation, so an id alone does not tell which
// action is running. The list of names at the end is written by hand beside the ids: a new name
// has to be added in both places, or the validator will not ask for it.
struct AnimationIndex {
    static inline const int32_t INTRO = eng::StringHash("idle");
    // Equal to INTRO, PREPARE and TRANSFORM, which all play "idle"; a test for one of them is true
    // for the other three.
    static inline const int32_t IDLE = eng::StringHash("idle");
    static inline const int32_t PREPARE = eng::StringHash("idle");
    static inline const int32_t TRANSFORM = eng::StringHash("idle");
    static inline const int32_t BLOCK = eng::StringHash("guard");
    static inline const int32_t COUNTER = eng::StringHash("counter");
    static inline const int32_t COUNTER_PREPARE = eng::StringHash("counter_prepare");
    static inline const int32_t CHARGE = eng::StringHash("charge");
    static inline const int32_t MOVE_FORWARD = eng::StringHash("run");
    static inline const int32_t MOVE_BACK = eng::StringHash("run_back");
    static inline const int32_t JUMP = eng::StringHash("jump");
    static inline const int32_t ATK_COMBO_0 = eng::StringHash("basic_attack_01");
    static inline const int32_t ATK_COMBO_1 = eng::StringHash("basic_attack_02");
    static inline const int32_t ATK_COMBO_2 = eng::StringHash("basic_attack_03");
    static inline const int32_t ATK_COMBO_3 = eng::StringHash("basic_attack_04");
    static inline const int32_t SUPER_ATK = eng::StringHash("basic_attack_05");
    static inline const int32_t SUPER_ATK_DASH = eng::StringHash("dash_forward");
    static inline const int32_t NORMAL_SKILL_0 = eng::StringHash("basic_attack_throw_01");
    // The same animation as NORMAL_SKILL_0, so switching between the two does not change the id.
    static inline const int32_t NORMAL_SKILL_1 = eng::StringHash("basic_attack_throw_01");
    // Three variants of one reaction; an index into this array must stay from 0 to 2.
    static inline const std::array<int32_t, 3> HIT_NORMAL_0 = {
        eng::StringHash("hit_01"), eng::StringHash("hit_02"), eng::StringHash("hit_03")};
    // An array of one, whose only entry equals DEAD: a hard hit and a death cannot be told apart
    // by id.
    static inline const std::array<int32_t, 1> HIT_HARD = {eng::StringHash("die")};
    static inline const int32_t DEAD = eng::StringHash("die");
    static inline const int32_t STUN = eng::StringHash("stun");
    static inline const int32_t TELEPORT_HIDE = eng::StringHash("teleport_in");
    static inline const int32_t TELEPORT_PAIN = eng::StringHash("skill_ultimate_pain_phase_01");
    static inline const int32_t TELEPORT_SHOW = eng::StringHash("teleport_out");
    // The two teleport attacks reuse the first and second combo animations, so their ids equal
    // ATK_COMBO_0 and ATK_COMBO_1.
    static inline const int32_t TELEPORT_ATK_FORWARD = eng::StringHash("basic_attack_01");
    static inline const int32_t TELEPORT_ATK_BACK = eng::StringHash("basic_attack_02");

    // Every name above once, for the content validator.
    static constexpr std::array<std::string_view, 23> kRequiredNames = {
        "idle", "guard", "counter", "counter_prepare", "charge", "run", "run_back", "jump",
        "basic_attack_01", "basic_attack_02", "basic_attack_03", "basic_attack_04", "basic_attack_05",
        "dash_forward", "basic_attack_throw_01", "hit_01", "hit_02", "hit_03", "die", "stun",
        "teleport_in", "skill_ultimate_pain_phase_01", "teleport_out"};
};
