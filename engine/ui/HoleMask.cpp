// Overlay with holes: the covered area is drawn as horizontal bands between the holes' edges.
#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng::ui {

// Paints an overlay around a set of holes and lets pointer hits through them. HoleWorldRects is
// the common source for drawing and hit testing, so what looks open is also what can be touched.
// It works in y-up world space; Draw converts the rects to pixels, clips them and fills the
// remaining area band by band.
KORVANE_COMPONENT_AS(eng::ui::HoleMask, "HoleMask");

std::vector<Rect> HoleMask::HoleWorldRects() const {
    // Padding and hole size are in the overlay's own units; the horizontal scale is used for both
    // axes. Padding 10 at scale 0.5 adds 5 pixels on each side.
    float k = transform()->lossyScale().x;
    float p = padding * k;
    std::vector<Rect> out;
    auto add = [&](Rect r) {
        // Tested before padding is added, otherwise an empty rect would grow into a visible hole.
        if (r.width <= 0 || r.height <= 0) return;
        out.push_back({r.x - p, r.y - p, r.width + 2 * p, r.height + 2 * p});
    };
    bool followed = false;
    auto follow = [&](const Ref<RectTransform>& t) {
        if (RectTransform* r = t.get(); r && r->gameObject()->activeInHierarchy()) {
            // Set even when the rect turns out empty, so any active target switches off the fixed
            // hole.
            followed = true;
            add(r->worldRect());
        }
    };
    follow(target);
    for (auto& t : targets) follow(t);
    if (!followed && holeSize.x > 0 && holeSize.y > 0) {
        Vector3 c = transform()->TransformPoint({holeCenter.x, holeCenter.y, 0});
        add({c.x - holeSize.x * k / 2, c.y - holeSize.y * k / 2, holeSize.x * k, holeSize.y * k});
    }
    return out;
}

Rect HoleMask::HoleWorldRect() const {
    auto holes = HoleWorldRects();
    return holes.empty() ? Rect{} : holes.front();
}

void HoleMask::Draw(const DrawState& s) {
    if (!s.renderer) return;
    Color c = DrawColor(s.alpha);
    if (c.a <= 0.001f) return;
    Rect all = ToPixelRect(rectTransform()->worldRect());
    std::vector<Rect> holes;
    for (const Rect& w : HoleWorldRects()) {
        Rect h = ToPixelRect(w);
        float x0 = std::clamp(h.x, all.x, all.xMax()), x1 = std::clamp(h.xMax(), all.x, all.xMax());
        float y0 = std::clamp(h.y, all.y, all.yMax()), y1 = std::clamp(h.yMax(), all.y, all.yMax());
        // A hole wholly outside the overlay is clamped to zero width or height and dropped here.
        if (x1 > x0 && y1 > y0) holes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    // Bands between consecutive hole edges; in each band, the spans no hole covers.
    std::vector<float> ys{all.y, all.yMax()};
    // An overlay from 0 to 100 with a hole from 30 to 50 gives edges 0, 30, 50, 100, hence three
    // bands.
    for (const Rect& h : holes) ys.insert(ys.end(), {h.y, h.yMax()});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Renderer& r = *s.renderer;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        float y0 = ys[i], y1 = ys[i + 1];
        // Since each hole edge is also a band edge, a hole spans a band completely or not at all.
        std::vector<std::pair<float, float>> cut;
        for (const Rect& h : holes)
            if (h.y <= y0 && h.yMax() >= y1) cut.emplace_back(h.x, h.xMax());
        std::sort(cut.begin(), cut.end());
        float x = all.x;
        for (auto [a, b] : cut) {
            if (a > x) r.FillRect({x, y0, a - x, y1 - y0}, c);
            // The maximum handles overlapping holes: after 10 to 50, a hole from 20 to 30 must not
            // pull x back, or covered ground would be filled.
            x = std::max(x, b);
        }
        if (all.xMax() > x) r.FillRect({x, y0, all.xMax() - x, y1 - y0}, c);
    }
}

bool HoleMask::Raycast(Vector2 world) const {
    if (!rectTransform()->ContainsWorldPoint(world)) return false;
    for (const Rect& h : HoleWorldRects())
        if (h.Contains(world)) return false;
    return true;
}

void HoleMask::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("target", target)("targets", targets)("holeCenter", holeCenter)("holeSize", holeSize)("padding",
                                                                                             padding);
}

}  // namespace eng::ui
