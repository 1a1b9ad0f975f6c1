// Stable 32-bit FNV-1a string hash: the one way names (animations, animator states) become ids.
#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

constexpr uint32_t StringHashU(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}
// Signed view of the same bits, for ids stored as int.
constexpr int32_t StringHash(std::string_view s) { return static_cast<int32_t>(StringHashU(s)); }

}  // namespace eng
