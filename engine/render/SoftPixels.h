// Pixel arithmetic of the software rasterizer: texels are straight-alpha RGBA bytes (the
// Image layout, read as little-endian words), the canvas is XRGB words (0x00RRGGBB). Two 8-bit
// channels travel together in one word (bits 0-7 and 16-23) so a multiply handles both.
// Internal to engine/render.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace eng::soft {

static_assert(std::endian::native == std::endian::little, "texel words assume a little-endian machine");

constexpr uint32_t kPairMask = 0x00FF00FFu;

inline uint32_t LoadTexel(const Pixel* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Each of the two channels of `pair` times f/255, rounded (f 0..255).
inline uint32_t MulPair(uint32_t pair, uint32_t f) {
    uint32_t t = pair * f + 0x00800080u;
    return ((t + ((t >> 8) & kPairMask)) >> 8) & kPairMask;
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Texel a towards b by f/256 (f 0..256), every channel; exactly a when b is a (no branch: in a
// gradient its guess would fail half the time).
inline uint32_t LerpTexel(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & kPairMask) * g + (b & kPairMask) * f) >> 8) & kPairMask;
    uint32_t ga = (((a >> 8) & kPairMask) * g + ((b >> 8) & kPairMask) * f) & 0xFF00FF00u;
    return rb | ga;
}

// The tint of a draw in bytes; white draws skip the multiply.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return (r & g & b & a) == 255; }
};

// A source colour ready to put: premultiplied red/blue pair and green in canvas order, alpha.
struct Src {
    uint32_t rb = 0, g = 0, a = 0;
};

// A texel through the tint, premultiplied by its alpha.
inline Src Shade(uint32_t t, const Tint& m, bool white) {
    uint32_t r = t & 0xFF, g = (t >> 8) & 0xFF, b = (t >> 16) & 0xFF, a = t >> 24;
    if (!white) {
        r = Mul255(r, m.r);
        g = Mul255(g, m.g);
        b = Mul255(b, m.b);
        a = Mul255(a, m.a);
    }
    Src s;
    s.a = a;
    if (a == 255) {
        s.rb = (r << 16) | b;
        s.g = g;
    } else {
        s.rb = MulPair((r << 16) | b, a);
        s.g = Mul255(g, a);
    }
    return s;
}

// Normal: source over the canvas pixel.
inline uint32_t Over(uint32_t dst, const Src& s) {
    if (s.a == 255) return (s.rb | (s.g << 8));
    uint32_t inv = 255 - s.a;
    uint32_t rb = s.rb + MulPair(dst & kPairMask, inv);
    uint32_t g = s.g + Mul255((dst >> 8) & 0xFF, inv);
    return rb | (g << 8);
}

// Additive: the source added to the canvas pixel, each channel saturating.
inline uint32_t Add(uint32_t dst, const Src& s) {
    uint32_t rb = (dst & kPairMask) + s.rb;
    uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & kPairMask;
    uint32_t g = ((dst >> 8) & 0xFF) + s.g;
    if (g > 255) g = 255;
    return rb | (g << 8);
}

inline uint32_t Put(uint32_t dst, const Src& s, BlendMode blend) {
    return blend == BlendMode::Additive ? Add(dst, s) : Over(dst, s);
}

inline uint32_t Byte(float v) {
    return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
}

inline Tint TintOf(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A solid colour as a source: the texel of that colour through a white tint.
inline Src SolidSrc(const Color& c) {
    uint32_t t = Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24);
    return Shade(t, Tint{}, true);
}

// First and one-past-last pixel whose centre lies in [d0, d0 + len), within [lo, hi).
inline void PixelRange(float d0, float len, int lo, int hi, int& p0, int& p1) {
    float a = std::ceil(std::clamp(d0 - 0.5f, float(lo) - 1, float(hi) + 1));
    float b = std::ceil(std::clamp(d0 + len - 0.5f, float(lo) - 1, float(hi) + 1));
    p0 = std::max(lo, int(a));
    p1 = std::min(hi, int(b));
}

}  // namespace eng::soft
