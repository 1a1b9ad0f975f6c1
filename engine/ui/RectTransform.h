// Rect layout of a UI element: anchors (fractions of the parent rect), pivot, anchored position
// and size delta, in canvas units with y up. It works beside the object's Transform: the layout
// writes the pivot's place into the Transform's local position, and a local position moved by
// someone else (a tween) is taken back as a change of the anchored position. Rotation and scale
// stay the Transform's. Rects are derived from the parent chain on every read (no cache).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Archive;
}

namespace eng::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; Sync(); }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; Sync(); }
    void SetAnchors(Vector2 mn, Vector2 mx) { anchorMin_ = mn; anchorMax_ = mx; Sync(); }
    void SetPivot(Vector2 v) { pivot_ = v; Sync(); }
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; Sync(); }
    // Edges relative to the anchor corners: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors (0,0)-(1,1), offsets 0: fills the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The element's rect in its own space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Corners in world space (screen pixels, y up): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // True when the world point lies inside the rect (false for a rect scaled to nothing).
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's RectTransform (null at a root or under a non-UI parent).
    RectTransform* parentRect() const;
    // Writes the pivot's place into the Transform (taking back an outside move first).
    void Sync();
    // Sync of every ancestor down to this one, so world reads are current.
    void SyncChain();

    void Serialize(Archive& ar) override;

private:
    Vector2 PivotInParent() const;
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
    Vector2 written_{};
    bool synced_ = false;
};

// The RectTransform of a game object, added when it has none.
RectTransform* RectOf(GameObject* g);

}  // namespace eng::ui
