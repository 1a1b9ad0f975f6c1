// What the software rasterizer keeps per texture: the picture resampled at the sizes it keeps
// being drawn at (a HUD panel, an icon, a label at a fixed scale), with each row's span of visible
// texels, so a later draw blends ready texels and skips the transparent ones. A copy is made the
// second time a size is seen (a size that changes every frame, a zooming sprite, makes none),
// all copies together stay within a byte budget (the least recently drawn go first), and they
// die with their texture. Textures are immutable, so a copy never goes stale. Internal to
// engine/render: copies are made on the thread recording a frame; threads replaying it only
// find them (nothing makes or frees a copy while they run).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"

namespace eng::soft {

// A drawn size of a picture: the source rect, the quad's whole-pixel size, flips and filter.
struct ScaledKey {
    int src[4] = {0, 0, 0, 0};
    int w = 0, h = 0;
    bool flipX = false, flipY = false, smooth = false;
    bool operator==(const ScaledKey&) const = default;
};

// Straight RGBA words, w x h, row j at texels + j * stride; rows[j] the columns [first, end) that
// hold a texel with any alpha (first == end: the row is empty).
struct Scaled {
    struct Span {
        int first = 0, end = 0;
    };
    const uint32_t* texels = nullptr;
    int stride = 0;
    std::vector<Span> rows;
    std::vector<uint32_t> own;  // empty when texels point into the texture (drawn 1:1)
};

// Fills `out.own` (w * h texels, stride w) for the key, or points out.texels at the texture.
using ScaledFill = std::function<void(Scaled& out)>;

// The copy of `tex` for `key`, made by `fill` on the key's second sighting; null when there is
// none (first sighting, too large, or the budget full of copies drawn since).
const Scaled* FindScaled(const Texture& tex, const ScaledKey& key, const ScaledFill& fill);

// The copy of `tex` for `key` if it is made; counts no sighting.
const Scaled* PeekScaled(const Texture& tex, const ScaledKey& key);

// Bytes held by all copies (for tests and benchmarks).
size_t ScaledBytes();
// Drops every copy (tests).
void DropScaled();

}  // namespace eng::soft
