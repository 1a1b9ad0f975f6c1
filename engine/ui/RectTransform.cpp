// Rect layout maths.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

// Turns anchors, pivot, size delta and anchored position into rects and a Transform position, and
// back again. Sizes come down the parent chain: rect() asks the parent for its size, up to a root
// canvas or an object with no parent rect. Setters store their value and end in Sync, which writes
// the local position and remembers it in written_, so a later difference between the two reads as
// an outside move. World queries run SyncChain first, because they go through the Transforms.
KORVANE_COMPONENT_AS(eng::ui::RectTransform, "RectTransform");

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectOf(GameObject* g) {
    if (!g) return nullptr;
    if (auto* r = g->GetComponent<RectTransform>()) return r;
    return g->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::anchoredPosition() const {
    // Before the first sync written_ says nothing about the Transform, so the stored value stands
    // alone. Afterwards the difference is added: stored 5, written 10 and now at 25 reads as 20.
    if (!synced_) return anchoredPosition_;
    Vector3 lp = transform()->localPosition();
    return anchoredPosition_ + (Vector2{lp.x, lp.y} - written_);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // Cleared so that Sync does not add an earlier outside move on top of the value just set.
    synced_ = false;
    Sync();
}

Rect RectTransform::rect() const {
    // A root canvas takes its size from the canvas; its anchors and size delta play no part.
    if (Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        Vector2 s = c->canvasSize();
        return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    }
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // Anchors 0 to 1 in a parent 800 wide with a size delta of -20 give 780. With no parent rect
    // the size delta is the size.
    Vector2 s = Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::PivotInParent() const {
    RectTransform* p = parentRect();
    if (!p) return anchoredPosition_;
    Rect pr = p->rect();
    Vector2 pmin{pr.x, pr.y}, psize{pr.width, pr.height};
    // The parent's origin is its pivot, so its lower-left corner must be added. A parent 200 wide
    // with pivot 0.5 starts at -100; both anchors at 1 and an anchored x of -10 give 90.
    Vector2 amin = pmin + Mul(anchorMin_, psize);
    Vector2 aspan = Mul(anchorMax_ - anchorMin_, psize);
    return amin + Mul(aspan, pivot_) + anchoredPosition_;
}

void RectTransform::Sync() {
    if (gameObject()->GetComponent<Canvas>() && gameObject()->GetComponent<Canvas>()->isRootCanvas()) return;
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    // The outside move has to be taken in before PivotInParent reads the anchored position, or the
    // write below would undo it.
    if (synced_) anchoredPosition_ += Vector2{lp.x, lp.y} - written_;
    Vector2 p = PivotInParent();
    t->SetLocalPosition({p.x, p.y, lp.z});
    written_ = p;
    synced_ = true;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // Walks from the topmost rect down. The chain ends at the first ancestor without a
    // RectTransform, so anything above that is not synced.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* c = (*it)->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) c->SyncRoot();
        else (*it)->Sync();
    }
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper-right edge stays put. Size 100, pivot 0.5, position 0: moving the lower edge from
    // -50 to -30 gives size 80 and position 10, so the upper edge is still 50.
    Vector2 d = v - offsetMin();
    Vector2 ap = anchoredPosition();
    sizeDelta_ -= d;
    SetAnchoredPosition(ap + Mul(d, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 ap = anchoredPosition();
    sizeDelta_ += d;
    SetAnchoredPosition(ap + Mul(d, pivot_));
}

void RectTransform::Stretch() {
    transform()->SetLocalScale({1, 1, 1});
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // The anchors already supply this much of the size, and the size delta makes up the rest: a
    // span of 200 and a wanted 300 store 100.
    float span = i == 0 ? (anchorMax_.x - anchorMin_.x) * parentSize.x : (anchorMax_.y - anchorMin_.y) * parentSize.y;
    if (i == 0) sizeDelta_.x = size - span;
    else sizeDelta_.y = size - span;
    Sync();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const_cast<RectTransform*>(this)->SyncChain();
    Rect r = rect();
    Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y, 0});
    out[1] = t->TransformPoint({r.x, r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation or a negative scale any corner can be the outermost, so all four are
    // compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const_cast<RectTransform*>(this)->SyncChain();
    Vector3 s = transform()->lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
    Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains({local.x, local.y});
}

void RectTransform::Serialize(Archive& ar) {
    Vector2 ap = anchoredPosition();
    ar("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("anchoredPosition", ap)(
        "sizeDelta", sizeDelta_);
    if (ar.reading()) {
        // Clearing synced_ makes the next Sync place the element from the loaded value instead of
        // treating the old Transform position as a move.
        anchoredPosition_ = ap;
        synced_ = false;
    }
}

}  // namespace eng::ui
