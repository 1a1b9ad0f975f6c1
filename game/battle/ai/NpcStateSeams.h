// What the computer opponent needs of two of the computer fighter's states beyond BasicState:
// it writes the walking direction of the move state and asks the ki-throw state for another
// throw. The NPC move and ki-throw states derive from these (besides their character state).
#pragma once
#include "engine/core/Math.h"

class NpcMoveSeam {
public:
    virtual ~NpcMoveSeam() = default;
    eng::Vector2 moveDirection{};  // set by the opponent; the state walks along its x
};

class NpcNormalSkillSeam {
public:
    virtual ~NpcNormalSkillSeam() = default;
    // A further throw with the other hand without leaving the state.
    virtual void ResetSkill() = 0;
};
