// Drawing sprites through a Renderer: placed by pivot, 9-sliced, and tiled (texture scale and
// offset with repeat, done with extra quads since there are no shaders).
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

// A quad showing `sprite` with its pivot at `pivotScreen`, `sizePixels` large. Flips mirror
// about the pivot, as a negative scale would. Callers add rotation, tint and blend.
Quad SpriteQuad(const Sprite& sprite, Vector2 pivotScreen, Vector2 sizePixels, bool flipX = false,
                bool flipY = false);

// 9-slice into `dest` (screen pixels): corners keep their size (times `borderScale`), edges
// stretch one way, the centre both. Borders shrink evenly when dest is too small for them.
void DrawSliced(Renderer& r, const Sprite& sprite, const Rect& dest, Color tint = Color::white(),
                float borderScale = 1, bool fillCenter = true, BlendMode blend = BlendMode::Normal);

// The corners of a (possibly rotated) quad on screen: top-left, top-right, bottom-right,
// bottom-left of the sprite as drawn.
struct QuadCorners {
    Vector2 p[4];
};
QuadCorners CornersOf(const Quad& q);

// Shows the sprite over the quad with texture coordinates uv * scale + offset, wrapping: the
// sprite repeats scale.x by scale.y times, shifted by offset (in tiles; y counts upwards).
void DrawTiled(Renderer& r, const Sprite& sprite, const QuadCorners& corners, Vector2 scale, Vector2 offset,
               Color tint = Color::white(), BlendMode blend = BlendMode::Normal);

}  // namespace eng
