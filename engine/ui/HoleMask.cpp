// Overlay with a hole.
#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng::ui {

KORVANE_COMPONENT_AS(eng::ui::HoleMask, "HoleMask");

Rect HoleMask::HoleWorldRect() const {
    float k = transform()->lossyScale().x;
    Rect r;
    if (RectTransform* t = target.get(); t && t->gameObject()->activeInHierarchy()) {
        r = t->worldRect();
    } else {
        if (holeSize.x <= 0 || holeSize.y <= 0) return {};
        Vector3 c = transform()->TransformPoint({holeCenter.x, holeCenter.y, 0});
        r = {c.x - holeSize.x * k / 2, c.y - holeSize.y * k / 2, holeSize.x * k, holeSize.y * k};
    }
    float p = padding * k;
    return {r.x - p, r.y - p, r.width + 2 * p, r.height + 2 * p};
}

void HoleMask::Draw(const DrawState& s) {
    if (!s.renderer) return;
    Color c = DrawColor(s.alpha);
    if (c.a <= 0.001f) return;
    Rect all = ToPixelRect(rectTransform()->worldRect());
    Rect hw = HoleWorldRect();
    if (hw.width <= 0 || hw.height <= 0) {
        s.renderer->FillRect(all, c);
        return;
    }
    Rect h = ToPixelRect(hw);
    float x0 = std::clamp(h.x, all.x, all.xMax()), x1 = std::clamp(h.xMax(), all.x, all.xMax());
    float y0 = std::clamp(h.y, all.y, all.yMax()), y1 = std::clamp(h.yMax(), all.y, all.yMax());
    Renderer& r = *s.renderer;
    if (y0 > all.y) r.FillRect({all.x, all.y, all.width, y0 - all.y}, c);
    if (all.yMax() > y1) r.FillRect({all.x, y1, all.width, all.yMax() - y1}, c);
    if (x0 > all.x) r.FillRect({all.x, y0, x0 - all.x, y1 - y0}, c);
    if (all.xMax() > x1) r.FillRect({x1, y0, all.xMax() - x1, y1 - y0}, c);
}

bool HoleMask::Raycast(Vector2 world) const {
    if (!rectTransform()->ContainsWorldPoint(world)) return false;
    Rect h = HoleWorldRect();
    return !(h.width > 0 && h.height > 0 && h.Contains(world));
}

void HoleMask::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("target", target)("holeCenter", holeCenter)("holeSize", holeSize)("padding", padding);
}

}  // namespace eng::ui
