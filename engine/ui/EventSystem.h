// The event system: turns pointer input (mouse and fingers, each with its own id) into
// pointer events on UI objects. Hits are the topmost raycast target in draw order across all
// canvases. Clicks need the release over the object that took the press; moving further than
// pixelDragThreshold starts a drag, which cancels the click. One event system is current: the
// first enabled one; without one, pointer input reaches no UI.
#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    Kind kind = Kind::Down;
    int id = -1;         // -1 the mouse
    Vector2 position;    // screen pixels, y up
    Vector2 scroll;      // wheel steps (Scroll only)
};

class EventSystem : public Behaviour {
public:
    int pixelDragThreshold = 10;

    static EventSystem* current();
    void Process(const PointerInput& in);
    // True when the pointer (pressed or hovering) is over a raycast target.
    bool IsPointerOverGameObject(int id = -1) const;
    // Pointers currently pressed.
    int pressedCount() const;
    // Where a pressed pointer is now; false when it is not pressed.
    bool PointerPosition(int id, Vector2& out) const;
    // Drops every pointer (pressed ones get up and end-drag events, no click).
    void CancelAll();

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Down(PointerEventData& d);
    void Move(PointerEventData& d);
    void Release(PointerEventData& d, bool click);
    void SetEnter(PointerEventData& d, GameObject* now);
    struct State {
        PointerEventData data;
        bool pressed = false;
    };
    std::map<int, State> pointers_;
    uint64_t generation_ = 0;
};

// The nearest object from `g` upwards with an enabled component implementing I.
template <class I>
GameObject* HandlerObject(GameObject* g);

}  // namespace eng::ui

#include "engine/ui/EventSystem.inl"
