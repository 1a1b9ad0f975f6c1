// Orthographic projection both ways.
#include "engine/render/CameraView.h"

namespace eng {

// Converts points between world, screen, viewport and top-left pixel space from the view's fields
// alone. Screen mapping rests on pixelRect and pixelsPerUnit, viewport mapping on worldRect, and
// the pixel pair wraps the screen pair with y flipped. One scale, taken from the height, serves
// both axes.
Rect CameraView::pixelRect() const {
    return {viewport.x * screenWidth, viewport.y * screenHeight, viewport.width * screenWidth,
            viewport.height * screenHeight};
}

float CameraView::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

float CameraView::pixelsPerUnit() const {
    // 720 pixels at size 5 give 72 per unit. A size of zero or less gives 0, which
    // ScreenToWorldPoint tests before dividing.
    return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0.f;
}

Rect CameraView::worldRect() const {
    float hw = halfWidth();
    return {position.x - hw, position.y - orthographicSize, 2 * hw, 2 * orthographicSize};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 w) const {
    Rect p = pixelRect();
    float k = pixelsPerUnit();
    return {p.x + p.width / 2 + (w.x - position.x) * k, p.y + p.height / 2 + (w.y - position.y) * k, w.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 s) const {
    Rect p = pixelRect();
    float k = pixelsPerUnit();
    // Without a scale there is nothing to invert, so any screen point maps to the camera's centre.
    if (k <= 0) return {position.x, position.y, s.z};
    return {position.x + (s.x - p.x - p.width / 2) / k, position.y + (s.y - p.y - p.height / 2) / k, s.z};
}

Vector3 CameraView::WorldToViewportPoint(Vector3 w) const {
    Rect r = worldRect();
    return {r.width > 0 ? (w.x - r.x) / r.width : 0, r.height > 0 ? (w.y - r.y) / r.height : 0, w.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 v) const {
    Rect r = worldRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector2 CameraView::WorldToPixel(Vector2 w) const {
    Vector3 s = WorldToScreenPoint(w);
    // On a 720 pixel screen, y 700 from the bottom becomes 20 from the top.
    return {s.x, float(screenHeight) - s.y};
}

Vector2 CameraView::PixelToWorld(Vector2 px) const {
    Vector3 w = ScreenToWorldPoint(Vector3{px.x, float(screenHeight) - px.y, 0});
    return {w.x, w.y};
}

}  // namespace eng
