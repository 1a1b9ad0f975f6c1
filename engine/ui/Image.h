// An image: a sprite (or a plain colour when none) drawn simple, 9-sliced or filled
// (horizontal, vertical or radial, from an origin, by fillAmount), tinted, optionally grey,
// optionally keeping the sprite's aspect, optionally mirrored (simple images).
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    bool grey = false;
    bool flipX = false;  // simple images: mirrored left to right (a portrait facing the other way)
    float pixelsPerUnitMultiplier = 1;  // border scale of 9-slices

    void SetNativeSize();
    void Draw(const DrawState& s) override;
    void Serialize(Archive& ar) override;

private:
    void DrawFilled(const DrawState& s, const Sprite* sp, const Rect& box, Color tint);
    void DrawRadial(const DrawState& s, const Sprite* sp, const Rect& box, Color tint);
};

}  // namespace eng::ui
