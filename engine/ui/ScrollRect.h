// A scroll view: drag or wheel moves `content` inside `viewport` (this object when unset)
// along the allowed axes, clamped to the content's edges, with inertia after a drag.
// Clipping comes from a RectMask on the viewport.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class ScrollRect : public Behaviour,
                   public ILayoutController,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel step

    Vector2 velocity() const { return velocity_; }
    // 0..1 per axis: (0, 1) shows the top-left of the content.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    void StopMovement() { velocity_ = {}; }

    void ApplyLayout() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Update() override;
    void Serialize(Archive& ar) override;

private:
    RectTransform* View() const;
    void MoveBy(Vector2 canvasDelta);
    // Content rect in the viewport's space.
    Rect ContentInView() const;
    float PixelsPerUnit() const;
    Vector2 velocity_;
    bool dragging_ = false;
};

}  // namespace eng::ui
