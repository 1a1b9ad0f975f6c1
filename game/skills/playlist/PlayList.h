// The play-list routine of the sequencers: for each entry, its delay, the begin handler, the
// caster's animation (names up to `minNameLength` characters are skipped), its play time, the
// complete handler (in the same frame for a play time of 0). Also the helpers both sequencers
// use: the ray along the caster's attack line and the flurry that follows a struck fighter.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/stage/SequenceData.h"
#include "engine/core/Routine.h"
#include "skills/SkillCommon.h"

class BaseCharacter;
class BaseSkill;

namespace skills {

// Parameters by value: the routine outlives the call.
eng::Routine RunPlayList(BaseSkill* self, std::vector<SequenceAnimData> list, size_t minNameLength,
                         std::function<void(int)> begin, std::function<void(int)> complete);

// A ray from the caster along its GetOpDirection, `length` long, against its opMask: the hurt box
// met first, or a contact of kind Other.
Contact RayToOpponent(BaseCharacter& caster, float length);

// The flurry template through the caster's spawner at `at`, started and following `fighter`.
void FlurryOn(BaseCharacter& caster, const std::string& prefab, BaseCharacter& fighter, eng::Vector3 at);

}  // namespace skills
