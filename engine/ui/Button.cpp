// Button states and clicks.
#include "engine/ui/Button.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

// Keeps a count of held pointers and turns it, with the group-aware interactable flag, into a tint
// and an optional scale. The pointer handlers call Refresh at once, and LateUpdate repeats it so
// that a change to interactable or to a canvas group shows without any notification. Pointer
// clicks and clicks from code share the path through Click.
KORVANE_COMPONENT_AS(eng::ui::Button, "Button");

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    // A listener that throws a std::exception is logged, and the click still reports true.
    try {
        onClick.Invoke();
    } catch (const std::exception& e) {
        log::Error("click on '", name(), "' failed: ", e.what());
    }
    return true;
}

void Button::OnPointerDown(PointerEventData&) {
    ++pressed_;
    Refresh();
}
void Button::OnPointerUp(PointerEventData&) {
    if (pressed_ > 0) --pressed_;
    Refresh();
}
void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Refresh() {
    bool on = IsInteractable();
    if (Graphic* g = Target()) g->stateTint = !on ? disabledColor : (pressed_ > 0 ? pressedColor : normalColor);
    bool wantScale = on && pressed_ > 0 && pressedScale != 1;
    // The base scale is stored only on entering the pressed scale, so repeated refreshes don't
    // compound: 0.9 stays 0.9 instead of becoming 0.81.
    if (wantScale && !scaled_) {
        baseScale_ = transform()->localScale();
        transform()->SetLocalScale(baseScale_ * pressedScale);
        scaled_ = true;
    } else if (!wantScale && scaled_) {
        transform()->SetLocalScale(baseScale_);
        scaled_ = false;
    }
}

void Button::LateUpdate() { Refresh(); }

void Button::OnDisable() {
    // Zeroed before Refresh, which then puts the base scale back.
    pressed_ = 0;
    Refresh();
}

void Button::Serialize(Archive& ar) {
    ar("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor)("pressedScale", pressedScale);
}

}  // namespace eng::ui
