// Pointer event data and the handler interfaces a component implements to receive pointer
// events from the event system (down, up, click, enter, exit, drag, scroll). The event system
// sends each event to the first object, from the hit graphic upwards, that has a handler.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
    int pointerId = -1;          // -1 the mouse, else a finger
    Vector2 position;            // screen pixels, y up
    Vector2 pressPosition;
    Vector2 delta;               // since the last event of this pointer
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;   // the handler object under the pointer
    Ref<GameObject> pointerPress;   // the object that took the press
    Ref<GameObject> pointerDrag;    // the object being dragged
    Ref<GameObject> hit;            // the graphic hit at the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace eng::ui
