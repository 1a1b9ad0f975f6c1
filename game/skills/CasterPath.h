// The caster carried along a tweened path: each step moves it to its start position plus the
// sum of the offsets so far (world offsets, the same whichever way it faces), after the step's
// delay, with its physics collision kept up to date; the path dies with the caster.
#pragma once
#include <functional>
#include <vector>

#include "battle/stage/SequenceData.h"
#include "engine/tween/Sequence.h"

class BaseCharacter;

namespace skills {

// Plays at once; `onStep(i)` (when given) runs as step i completes. Null without steps.
eng::SequencePtr CasterPath(BaseCharacter& caster, const std::vector<SequenceMoveData>& steps,
                            std::function<void(int)> onStep = {});

}  // namespace skills
