// Steps of timed sequences: a move by an offset (the tweened path and two skills) and an
// animation play-list entry (the skill sequencers).
#pragma once
#include <string>

#include "engine/assets/Archive.h"
#include "engine/core/Math.h"

struct SequenceMoveData {
    float DelayTime = 0;
    eng::Vector3 MoveOffset{0, 0, 0};
    float MoveTime = 1;
    void Serialize(eng::Archive& ar) {
        ar("DelayTime", DelayTime);
        ar("MoveOffset", MoveOffset);
        ar("MoveTime", MoveTime);
    }
};

struct SequenceAnimData {
    float DelayTime = 0;
    std::string AnimName;
    float PlayTime = 1;
    void Serialize(eng::Archive& ar) {
        ar("DelayTime", DelayTime);
        ar("AnimName", AnimName);
        ar("PlayTime", PlayTime);
    }
};
