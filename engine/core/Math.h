// Small value types shared by every engine module: vectors, quaternion, colour, rect, and the
// float helpers (Mathf). Plain structs, no allocation.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// Supplies the vector, rotation, colour and rectangle arithmetic of the engine as small values
// that are copied freely. Binary operators return new values, and the compound ones change the
// left side in place. Vector3 converts to and from Vector2 implicitly, so the two mix in
// expressions. Quaternion builds on Vector3 for its axis and cross products; it takes degrees and
// converts to radians inside. Equality is exact on every component, so computed floats are better
// compared by distance or with Mathf::Approximately.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Very short vectors become zero instead of being divided by a length near 0, so callers
        // must be ready for a result that isn't of unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping t keeps the result between a and b: t = 1.5 gives b, not a point beyond it.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine we mirror
    // Drops z without a cast, so passing a Vector3 where a Vector2 is expected silently loses
    // depth: (1, 2, 3) becomes (1, 2).
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no zero check: dividing by 0 gives infinities or NaN, which is why normalized and
    // MoveTowards test the length first.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; the limit must then be squared too, so a
    // radius of 5 is tested against 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of the arguments sets the sign: right x up gives (0, 0, 1), which is forward,
        // and up x right gives its negative.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // A t outside 0 to 1 carries on along the line: from 0 to 10 on one axis, t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and lets callers test for arrival with ==.
        // The m == 0 test matters for a negative maxDelta, where the first test fails and d / m
        // would divide by zero.
        if (m <= maxDelta || m == 0) return target;
        // A step of fixed length along the unit direction: from (0, 0, 0) towards (10, 0, 0) with
        // maxDelta 3 gives (3, 0, 0).
        return cur + d / m * maxDelta;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Unit quaternion for 3D rotation (the 2D game mostly turns about z, and flips about y).
struct Quaternion {
    // The default is the identity rotation; w = 0 here would make a default quaternion no valid
    // rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // The product a * b turns by b first and then by a, so swapping the operands generally changes
    // the result.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        // Expands q * v * inverse(q) into two cross products, which holds only for unit length.
        // For 90 degrees about z and v = (1, 0, 0), t * w adds (0, 1, 0) and the last cross
        // product adds (-1, 0, 0), leaving (0, 1, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; any other length would need
    // dividing by the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // A quaternion holds half the angle, hence the 0.5: 90 degrees gives r of about 0.785, so
        // both sin and cos are about 0.707.
        float r = degrees * 3.14159265358979f / 180.f * 0.5f;
        // The axis may have any length, but it must not be near zero: it would normalise to zero
        // and leave only w, which is not a unit quaternion in general.
        Vector3 a = axis.normalized();
        float s = std::sin(r);
        return {a.x * s, a.y * s, a.z * s, std::cos(r)};
    }
    // Z-X-Y order, as the engine we mirror applies Euler angles.
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts first. eulerAngles inverts exactly this product, so the two
        // must change together.
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, as for a tint: white leaves a colour unchanged, and an alpha
    // of 0.5 on both sides gives 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // Alpha is blended like the other channels, so fading from red to clear() also darkens the
        // colour on the way.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    // "#rrggbb" or "#rrggbbaa"; false (and c untouched) when malformed.
    static bool FromHex(const char* text, Color& c);
};

// The corner (x, y) is the minimum one, and the size is expected not to be negative: with a
// negative width, Contains is false for every point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Both edges count as inside, so a point on the border shared by two adjacent rectangles lies
    // in both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
// The smallest normal float, not the rounding step near 1, so adding it to an ordinary value
// changes nothing.
constexpr float Epsilon = 1.17549435e-38f;
// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on a falling range: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. An empty range
// gives 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target once it is within reach, so repeated calls settle instead of
    // swinging around it.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Approximately(float a, float b) {
    // The tolerance grows with the larger value: about 0.001 at 1000. The Epsilon term keeps it
    // above zero when both are 0, since the comparison is strict.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
// Rounding as the game rules it: half to even, in single precision.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline float Round(float v) { return std::nearbyint(v); }
// Rounds towards minus infinity, which differs from TruncToInt below zero: -1.5 gives -2 here and
// -1 there.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Truncation, for numbers shown on the HUD.
inline int TruncToInt(float v) { return static_cast<int>(v); }
// floor, unlike fmod, wraps negative input upwards: t = -1 with length 5 gives -1 + 5 = 4. The
// clamp catches rounding just outside the range; length must be above 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
    // Folds t into one round trip of twice the length, then measures back from the middle: t = 7
    // with length 5 stays 7 and gives 5 - 2 = 3.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
}  // namespace Mathf

}  // namespace eng
