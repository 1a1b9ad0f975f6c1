// Shared renderer behaviour: clip stack, outlines and thick lines built from the primitives,
// screenshots.
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

namespace eng {

// Builds nested clips, outlines and lines on the back end's own primitives. The stack holds rects
// already intersected with their parents, so PopClip only has to reapply the new top. Each pushed
// clip needs one PopClip.
void Renderer::PushClip(const Rect& r) {
    Rect cur = clip();
    float x0 = std::max(cur.xMin(), r.xMin()), y0 = std::max(cur.yMin(), r.yMin());
    float x1 = std::min(cur.xMax(), r.xMax()), y1 = std::min(cur.yMax(), r.yMax());
    // Rects that do not overlap give a zero-sized clip, never a negative one.
    clips_.push_back({x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
    ApplyClip(&clips_.back());
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        log::Warning("render: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::DrawRect(const Rect& r, Color c, float t) {
    // At half the shorter side the bands fill the rect; thicker ones would overlap.
    t = std::min({t, r.width / 2, r.height / 2});
    if (t <= 0) return;
    FillRect({r.x, r.y, r.width, t}, c);
    FillRect({r.x, r.yMax() - t, r.width, t}, c);
    // The side bands leave out the corners, which a translucent colour would otherwise blend
    // twice.
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    FillRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, c);
}

void Renderer::DrawLine(Vector2 a, Vector2 b, Color c, float t) {
    Vector2 d = b - a;
    float len = d.magnitude();
    if (len <= 0) return;
    // The normal scaled to half the thickness, which is at least one pixel.
    Vector2 n = Vector2{-d.y, d.x} * (std::max(t, 1.f) * 0.5f / len);
    std::vector<Vertex> v{{a + n, c, {}}, {b + n, c, {}}, {b - n, c, {}}, {a - n, c, {}}};
    DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3});
}

bool SaveScreenshot(Renderer& renderer, const std::string& path) {
    Image img;
    if (!renderer.ReadPixels(img)) {
        log::Error("render: the ", renderer.backendName(), " renderer has no pixels to save to ", path);
        return false;
    }
    return SavePng(img, path);
}

std::unique_ptr<Renderer> CreateNullRenderer(int width, int height) {
    return std::make_unique<NullRenderer>(width, height);
}

}  // namespace eng
