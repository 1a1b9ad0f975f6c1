// Pointer routing: press, click, drag with threshold, enter/exit, scroll.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace eng::ui {

// Turns raw pointer input into handler calls, keeping one state per pointer id. Process copies
// that state, sends it through Down, Move or Release, and stores it back unless CancelAll ran
// meanwhile. Down picks the press and drag objects that later moves and the release work with,
// while SetEnter pairs exit and enter events. Handlers run in the middle of these steps and may
// call back into the system, which is why objects are held through references and the order of the
// steps matters.
KORVANE_COMPONENT_AS(eng::ui::EventSystem, "EventSystem");

namespace {
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}
GameObject* HitObject(Vector2 p) {
    Graphic* g = RaycastTop(p);
    return g ? g->gameObject() : nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    for (auto& r : Systems())
        if (EventSystem* e = r.get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() {
    EnsureHooks();
    for (auto& r : Systems())
        if (r.get() == this) return;
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    // Runs first, so pressed objects get their up and end-drag events before the system leaves the
    // list.
    CancelAll();
    auto& s = Systems();
    s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; }),
            s.end());
}

void EventSystem::Serialize(Archive& ar) { ar("pixelDragThreshold", pixelDragThreshold); }

int EventSystem::pressedCount() const {
    int n = 0;
    for (auto& [id, s] : pointers_) n += s.pressed ? 1 : 0;
    return n;
}

bool EventSystem::PointerPosition(int id, Vector2& out) const {
    auto it = pointers_.find(id);
    // The mouse keeps its entry after a release, so finding the id is not enough.
    if (it == pointers_.end() || !it->second.pressed) return false;
    out = it->second.data.position;
    return true;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return false;
    return RaycastTop(it->second.data.position) != nullptr;
}

void EventSystem::SetEnter(PointerEventData& d, GameObject* now) {
    GameObject* old = d.pointerEnter.get();
    if (old == now) return;
    // Stored before the calls, so both handlers already see the new object in the event data.
    d.pointerEnter = now;
    if (old) ExecuteOn<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    if (now) ExecuteOn<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Down(PointerEventData& d) {
    GameObject* hit = HitObject(d.position);
    d.hit = hit;
    d.pressPosition = d.position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    SetEnter(d, HandlerObject<IPointerEnterHandler>(hit));
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    // An object that handles only clicks still becomes the press object; without this, Release
    // would have nothing to click.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = press;
    // Looked up separately from the press: a button inside a draggable parent takes the press
    // while the parent gets the drag.
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
    if (press) ExecuteOn<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (drag && !d.dragging) {
        float t = static_cast<float>(std::max(pixelDragThreshold, 0));
        // Compares squares to avoid a root. With threshold 10, a move of 6, 8 gives 100 and starts
        // the drag; a negative threshold counts as 0.
        if ((d.position - d.pressPosition).sqrMagnitude() >= t * t) {
            d.dragging = true;
            ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            GameObject* press = d.pointerPress.get();
            // A different press object is let go as soon as the drag starts. If one object takes
            // both, it keeps the press and gets its up event in Release.
            if (press && press != drag) {
                ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.pointerPress.reset();
            }
            d.eligibleForClick = false;
        }
    }
    // Read again because the handlers above may have changed it. The move that starts a drag also
    // sends the first OnDrag.
    if (d.dragging && (drag = d.pointerDrag.get()))
        ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool click) {
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (click && press && d.eligibleForClick) {
        // Both sides are resolved to their click handler, so pressing a button's label and
        // releasing over its icon still clicks the button.
        GameObject* now = HandlerObject<IPointerClickHandler>(HitObject(d.position));
        if (now && now == HandlerObject<IPointerClickHandler>(press))
            ExecuteOn<IPointerClickHandler>(now, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress.reset();
    d.pointerDrag.reset();
    d.dragging = false;
    d.eligibleForClick = false;
}

void EventSystem::Process(const PointerInput& in) {
    // Work on a copy: a handler may cancel every pointer (or disable this system) meanwhile.
    State s = pointers_[in.id];
    // CancelAll raises the generation. If it changed during the handlers, storing the copy back
    // would revive a pointer that was already dropped.
    uint64_t gen = generation_;
    PointerEventData& d = s.data;
    d.pointerId = in.id;
    d.delta = in.position - d.position;
    d.position = in.position;
    bool erase = false;
    switch (in.kind) {
        case PointerInput::Kind::Down:
            if (s.pressed) Release(d, false);  // a lost release: no click for the old press
            s.pressed = true;
            Down(d);
            break;
        case PointerInput::Kind::Move:
            // Without a press, only negative ids such as the mouse update the hovered object.
            if (s.pressed) Move(d);
            else if (in.id < 0) SetEnter(d, HandlerObject<IPointerEnterHandler>(HitObject(d.position)));
            break;
        case PointerInput::Kind::Up:
        case PointerInput::Kind::Cancel:
            if (s.pressed) Release(d, in.kind == PointerInput::Kind::Up);
            s.pressed = false;
            // A lifted finger hovers over nothing, so it exits and its entry goes. The mouse stays
            // and is tested again at its current position.
            if (in.id >= 0) {
                SetEnter(d, nullptr);
                erase = true;
            } else {
                SetEnter(d, HandlerObject<IPointerEnterHandler>(HitObject(d.position)));
            }
            break;
        case PointerInput::Kind::Scroll: {
            d.scrollDelta = in.scroll;
            if (GameObject* h = HandlerObject<IScrollHandler>(HitObject(d.position)))
                ExecuteOn<IScrollHandler>(h, [&](IScrollHandler& x) { x.OnScroll(d); });
            // The data outlives this event, so old wheel steps must not show up in later ones.
            d.scrollDelta = {};
            break;
        }
    }
    if (gen != generation_) return;
    if (erase) pointers_.erase(in.id);
    else pointers_[in.id] = s;
}

void EventSystem::CancelAll() {
    ++generation_;
    // Moved out before any handler runs, so handlers that change pointers_ can't disturb the loop
    // below.
    auto copy = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, s] : copy) {
        if (s.pressed) Release(s.data, false);
        SetEnter(s.data, nullptr);
    }
}

}  // namespace eng::ui
