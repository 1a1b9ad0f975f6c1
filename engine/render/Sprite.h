// A sprite: a region of a texture with a pivot, a pixels-per-unit scale and optional 9-slice
// borders. Shared and immutable once made; the grey twin (disabled look) is made on first ask.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// 9-slice borders in pixels, as the engine we mirror orders them.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

constexpr float kPixelsPerUnit = 20.f;

class Sprite {
public:
    Sprite() = default;
    // Whole texture, centred pivot.
    explicit Sprite(TexturePtr texture, std::string name = {});
    Sprite(TexturePtr texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit = kPixelsPerUnit,
           SpriteBorder border = {}, std::string name = {});

    TexturePtr texture;
    Rect rect;                        // region in texture pixels, origin top-left
    Vector2 pivot;                    // pixels from the region's bottom-left, y up
    float pixelsPerUnit = kPixelsPerUnit;
    SpriteBorder border;
    std::string name;

    Vector2 pixelSize() const { return {rect.width, rect.height}; }
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    // Pivot as a 0..1 fraction of the region, y up.
    Vector2 normalizedPivot() const;
    // The same region on the texture's grey copy.
    std::shared_ptr<const Sprite> Grey() const;

private:
    mutable std::shared_ptr<const Sprite> grey_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
