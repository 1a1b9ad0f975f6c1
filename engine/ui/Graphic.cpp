// Graphic base: colours and pixel placement.
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/ui/Display.h"

namespace eng::ui {

// Converts layout coordinates, with y up from the bottom of the window, to renderer pixels with y
// down from the top, and combines a graphic's colours. In a window 720 high, y 100 becomes 620.
Vector2 ToPixel(Vector2 world) { return {world.x, static_cast<float>(Display::height()) - world.y}; }

Rect ToPixelRect(const Rect& w) {
    // The upper edge becomes the new y: with height 720, a rect at y 100 and 50 high starts at
    // 570.
    return {w.x, static_cast<float>(Display::height()) - w.yMax(), w.width, w.height};
}

PixelBox PixelBoxOf(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    PixelBox b;
    Vector2 a = ToPixel(c[0]), tl = ToPixel(c[1]), br = ToPixel(c[3]), tr = ToPixel(c[2]);
    b.center = (a + tl + br + tr) / 4;
    // Edge lengths give the size before rotation. The angle negates y because pixel y points down.
    Vector2 right = br - a, up = tl - a;
    b.size = {right.magnitude(), up.magnitude()};
    // Mirrored scale shows as a negative size; keep it positive and let rotation be 0.
    b.rotation = std::atan2(-(right.y), right.x) * Mathf::Rad2Deg;
    if (std::fabs(b.rotation) < 0.01f) b.rotation = 0;
    return b;
}

bool Graphic::Raycast(Vector2 world) const { return rectTransform()->ContainsWorldPoint(world); }

Color Graphic::DrawColor(float alpha) const {
    Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
    return c;
}

void Graphic::Serialize(Archive& ar) { ar("color", color)("raycastTarget", raycastTarget); }

}  // namespace eng::ui
