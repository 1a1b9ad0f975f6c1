// mt19937_64 behind the engine's random ranges.
#include "engine/core/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(0x6b6f7276616e65ull);
    return gen;
}
uint64_t gDraws = 0;
}  // namespace

void InitState(uint64_t seed) {
    Gen().seed(seed);
    gDraws = 0;
}

int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    ++gDraws;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(Gen()() % span));
}

float Range(float lo, float hi) {
    ++gDraws;
    // 24 bits give every float step in [0,1] with both ends reachable.
    float u = static_cast<float>(Gen()() >> 40) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * u;
}

float value() { return Range(0.f, 1.f); }

Vector2 insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

uint64_t DrawCount() { return gDraws; }

}  // namespace eng::Random
