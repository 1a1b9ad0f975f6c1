// Every skill component of the game by its registered name: the skill objects and helpers that
// power levels create, built now or still to come. The content validator checks that each one
// is used by some level.
#pragma once
#include <string>
#include <vector>

namespace skills {

const std::vector<std::string>& AllSkillComponents();

}  // namespace skills
