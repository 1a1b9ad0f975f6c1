// The one seedable random generator. Integer ranges exclude the upper bound, float ranges
// include both ends.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng::Random {

void InitState(uint64_t seed);
// [minInclusive, maxExclusive); returns min when max <= min.
int Range(int minInclusive, int maxExclusive);
// [min, max] both inclusive.
float Range(float minInclusive, float maxInclusive);
// [0, 1] inclusive.
float value();
Vector2 insideUnitCircle();
// Number of draws taken since the last InitState; tests use it to check that nothing was drawn.
uint64_t DrawCount();

}  // namespace eng::Random
