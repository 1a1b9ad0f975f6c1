// A dimming overlay with rectangular holes: draws its colour over its rect except the holes,
// and takes pointer hits everywhere but the holes, so only what shows through them can be
// touched (the tutorial highlights controls this way). Holes follow `target` and every entry
// of `targets` while their objects are active; with none of those, one hole sits at
// holeCenter/holeSize in the overlay's own space. `padding` widens every hole.
#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng::ui {

class HoleMask : public Graphic {
public:
    HoleMask() { color = {0, 0, 0, 0.65f}; }
    Ref<RectTransform> target;
    std::vector<Ref<RectTransform>> targets;
    Vector2 holeCenter{0, 0};
    Vector2 holeSize{0, 0};
    float padding = 10;

    // The holes in world (screen) pixels; empty ones are left out.
    std::vector<Rect> HoleWorldRects() const;
    // The first hole (an empty rect when there is none).
    Rect HoleWorldRect() const;
    void Draw(const DrawState& s) override;
    bool Raycast(Vector2 world) const override;
    void Serialize(Archive& ar) override;
};

}  // namespace eng::ui
