// Scroll view movement and clamping.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng::ui {

// Moves a content rect inside a view rect in answer to drags, the wheel and leftover speed, and
// pulls it back when it leaves a gap. These inputs all go through MoveBy, which shifts the
// anchored position and then calls ApplyLayout to correct it. OnDrag builds up velocity_, which
// Update spends once dragging_ is false; a correction clears the speed on its axis. Content and
// view are compared in the view's own space.
KORVANE_COMPONENT_AS(eng::ui::ScrollRect, "ScrollRect");

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectOf(gameObject());
}

float ScrollRect::PixelsPerUnit() const {
    float s = View()->transform()->lossyScale().x;
    // A zero or negative scale falls back to 1, since OnDrag divides by this.
    return s > 0 ? s : 1;
}

Rect ScrollRect::ContentInView() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector3 a = v->transform()->InverseTransformPoint(corners[0]);
    Vector3 b = v->transform()->InverseTransformPoint(corners[2]);
    // Minimum and absolute difference keep the rect upright when a negative scale swaps the
    // corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void ScrollRect::MoveBy(Vector2 d) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + d);
    ApplyLayout();
}

void ScrollRect::ApplyLayout() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect vr = View()->rect();
    Rect cr = ContentInView();
    // For a view from 0 to 100 and content 300 wide, a left edge at 20 needs -20, and one at -250
    // ends at 50 and needs +50.
    Vector2 fix;
    // Smaller than the view: pinned to the top-left; larger: no gap at either edge.
    if (cr.width <= vr.width) fix.x = vr.x - cr.x;
    else if (cr.x > vr.x) fix.x = vr.x - cr.x;
    else if (cr.xMax() < vr.xMax()) fix.x = vr.xMax() - cr.xMax();
    if (cr.height <= vr.height) fix.y = vr.yMax() - cr.yMax();
    else if (cr.yMax() < vr.yMax()) fix.y = vr.yMax() - cr.yMax();
    else if (cr.y > vr.y) fix.y = vr.y - cr.y;
    // The tolerance keeps rounding noise from rewriting the position and stopping the glide.
    if (std::fabs(fix.x) > 1e-3f || std::fabs(fix.y) > 1e-3f) {
        Vector3 cs = c->transform()->localScale();
        c->SetAnchoredPosition(c->anchoredPosition() + Vector2{fix.x / (cs.x ? cs.x : 1), fix.y / (cs.y ? cs.y : 1)});
        if (std::fabs(fix.x) > 1e-3f) velocity_.x = 0;
        if (std::fabs(fix.y) > 1e-3f) velocity_.y = 0;
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 1};
    Rect vr = View()->rect(), cr = ContentInView();
    float ex = cr.width - vr.width, ey = cr.height - vr.height;
    // With 200 units of overflow, a bottom edge 50 below the view's gives 0.25. An axis with
    // nothing to scroll reports left or top, as ApplyLayout pins it.
    return {ex > 0 ? (vr.x - cr.x) / ex : 0, ey > 0 ? (vr.y - cr.y) / ey : 1};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    Rect vr = View()->rect(), cr = ContentInView();
    float ex = cr.width - vr.width, ey = cr.height - vr.height;
    Vector2 d;
    // This is the current edge minus the wanted one, hence the subtraction below: at -40 with -100
    // wanted, d is 60.
    if (ex > 0) d.x = (cr.x - (vr.x - Mathf::Clamp01(p.x) * ex));
    if (ey > 0) d.y = (cr.y - (vr.y - Mathf::Clamp01(p.y) * ey));
    content->SetAnchoredPosition(content->anchoredPosition() - d);
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vector2 d = e.delta / PixelsPerUnit();
    MoveBy(d);
    float dt = Time::unscaledDeltaTime();
    // Averages the old speed with the newest, so one uneven frame counts for half: 0 followed by
    // 400 gives 200.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 s = e.scrollDelta;
    if (!vertical && horizontal && s.x == 0) s.x = -s.y;  // a wheel scrolls a horizontal-only view sideways
    MoveBy({-s.x * scrollSensitivity, -s.y * scrollSensitivity});
}

void ScrollRect::Update() {
    if (dragging_ || !inertia) {
        if (!inertia) velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    // The decay below only approaches zero, so a glide slower than one unit per second is ended
    // here.
    if (velocity_.sqrMagnitude() < 1) {
        velocity_ = {};
        return;
    }
    MoveBy(velocity_ * dt);
    // The rate is the share of speed left after one second, whatever the frame rate: 0.1 over half
    // a second leaves about 0.32.
    velocity_ *= std::pow(decelerationRate, dt);
}

void ScrollRect::Serialize(Archive& ar) {
    ar("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)("inertia", inertia)(
        "decelerationRate", decelerationRate)("scrollSensitivity", scrollSensitivity);
}

}  // namespace eng::ui
