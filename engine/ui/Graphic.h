// Base of everything the UI draws: a colour (tint and alpha), the raycast-target flag and a
// hit test on the element's rect. Draw order is the tree order of the canvas; the draw pass
// hands each graphic the alpha of its canvas groups.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Canvas;

struct DrawState {
    Renderer* renderer = nullptr;
    float alpha = 1;        // product of the canvas groups above
    float canvasScale = 1;  // window pixels per canvas unit
};

// Window pixels (top-left, y down) of a world (screen, y up) point.
Vector2 ToPixel(Vector2 world);
Rect ToPixelRect(const Rect& worldRect);

// Pixel-space placement of a rect element: centre, unrotated size and rotation.
struct PixelBox {
    Vector2 center;
    Vector2 size;
    float rotation = 0;  // degrees, counter-clockwise
    Rect bounds() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
};
PixelBox PixelBoxOf(const RectTransform& r);

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Extra tint from a button's state; not saved.
    Color stateTint = Color::white();

    RectTransform* rectTransform() const { return RectOf(gameObject()); }
    virtual void Draw(const DrawState&) {}
    // True when a world point hits the graphic (its rect, by default).
    virtual bool Raycast(Vector2 world) const;
    Color DrawColor(float alpha) const;

    void Serialize(Archive& ar) override;
};

}  // namespace eng::ui
