// Touch button: pointers -> the kit's held counts.
#include "engine/input/TouchButton.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchControls.h"

namespace eng::input {

// Turns pointer presses on a UI object into touches of a named control in TouchControls. The set
// of pressed pointer ids keeps the two sides balanced: an id entering it sends one TouchDown, and
// leaving it, by lift or disable, sends one TouchUp. Enabled buttons also join a static list that
// All and Find read.
KORVANE_COMPONENT_AS(eng::input::TouchButton, "TouchButton");

namespace {
std::vector<Ref<TouchButton>>& Registry() {
    static std::vector<Ref<TouchButton>> r;
    return r;
}
}  // namespace

void TouchButton::OnPointerDown(ui::PointerEventData& e) {
    // A repeated down of the same id inserts nothing, so the control's touch count does not grow.
    if (pointers_.insert(e.pointerId).second) TouchControls::TouchDown(control);
    Tint();
}

void TouchButton::OnPointerUp(ui::PointerEventData& e) {
    if (pointers_.erase(e.pointerId)) TouchControls::TouchUp(control);
    Tint();
}

void TouchButton::Tint() {
    ui::Graphic* g = targetGraphic.get();
    if (!g) g = GetComponent<ui::Graphic>();
    if (g) g->stateTint = held() ? pressedColor : Color::white();
}

void TouchButton::OnEnable() {
    auto& r = Registry();
    if (std::find_if(r.begin(), r.end(), [this](auto& x) { return x.get() == this; }) == r.end()) r.emplace_back(this);
}

void TouchButton::OnDisable() {
    // Gives back one touch per pointer still down, so two fingers send two TouchUps. A lift
    // arriving later finds the set empty and does nothing.
    for (size_t i = 0; i < pointers_.size(); ++i) TouchControls::TouchUp(control);
    pointers_.clear();
    Tint();
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& x) { return !x || x.get() == this; }), r.end());
}

void TouchButton::Serialize(Archive& ar) {
    ar("control", control)("targetGraphic", targetGraphic)("pressedColor", pressedColor);
}

std::vector<TouchButton*> TouchButton::All() {
    std::vector<TouchButton*> out;
    for (auto& r : Registry())
        if (TouchButton* b = r.get(); b && b->isActiveAndEnabled()) out.push_back(b);
    return out;
}

TouchButton* TouchButton::Find(std::string_view control) {
    for (TouchButton* b : All())
        if (b->control == control) return b;
    return nullptr;
}

}  // namespace eng::input
