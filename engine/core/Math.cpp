// Out-of-line maths: Euler extraction and hex colours.
#include "engine/core/Math.h"

#include <cstring>

namespace eng {

// Turns a quaternion back into Euler degrees and parses hex colours. eulerAngles gets pitch from a
// sine term, then yaw and roll from atan2, and brings each angle into the range from 0 to 360.
// FromHex collects the channels first and writes its output last.
Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
    float sinx = 2.f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinx = Mathf::Clamp(sinx, -1.f, 1.f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes both: (90,
        // 50, 20) comes back as (90, 30, 0).
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        return deg < 0 ? deg + 360.f : deg;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

bool Color::FromHex(const char* text, Color& c) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            unsigned d;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

}  // namespace eng
