// A dimming overlay with a rectangular hole: draws its colour over its rect except the hole,
// and takes pointer hits everywhere but the hole, so only what shows through it can be
// touched (the tutorial highlights one control this way). The hole follows `target` when
// set, else sits at holeCenter/holeSize in the overlay's own space; `padding` widens it.
#pragma once
#include "engine/ui/Graphic.h"

namespace eng::ui {

class HoleMask : public Graphic {
public:
    HoleMask() { color = {0, 0, 0, 0.65f}; }
    Ref<RectTransform> target;
    Vector2 holeCenter{0, 0};
    Vector2 holeSize{0, 0};
    float padding = 10;

    // The hole in world (screen) pixels.
    Rect HoleWorldRect() const;
    void Draw(const DrawState& s) override;
    bool Raycast(Vector2 world) const override;
    void Serialize(Archive& ar) override;
};

}  // namespace eng::ui
