// Counter and amount arithmetic that saturates instead of overflowing: a saved count or a
// content amount near the int limit must never wrap round.
#pragma once
#include <algorithm>
#include <limits>

// a + b kept within [lo, hi].
inline int SatAdd(int a, int b, int lo = 0, int hi = std::numeric_limits<int>::max()) {
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, lo, hi));
}

// a * b kept within the int range.
inline int SatMul(int a, int b) {
    long long p = static_cast<long long>(a) * b;
    return static_cast<int>(
        std::clamp<long long>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
