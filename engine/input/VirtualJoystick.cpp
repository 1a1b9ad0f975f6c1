// Stick maths and the panel fade.
#include "engine/input/VirtualJoystick.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace eng::input {

// Turns one pointer's drag into a stick value, and separately fades a control panel. OnPointerDown
// claims a pointer, Follow computes the value from drags and again in each Update, and Release
// returns everything to centre. Both hand the value to TouchControls with the joystick's address
// as the source key. The panel's ShowOrHide sets the goal and its Update moves the alpha there.
KORVANE_COMPONENT_AS(eng::input::VirtualJoystick, "VirtualJoystick");
KORVANE_COMPONENT_AS(eng::input::TouchControlPanel, "TouchControlPanel");

void VirtualJoystick::OnPointerDown(ui::PointerEventData& e) {
    if (pointer_ != kNone) return;
    pointer_ = e.pointerId;
    ui::RectTransform* base = stickBase.get();
    // Home is taken once, before the first jump moves the base; taking it later could record a
    // displaced spot.
    if (base && !homeSet_) {
        home_ = base->anchoredPosition();
        homeSet_ = true;
    }
    if (base && dynamic) {
        Vector2 c = base->worldRect().center();
        float scale = base->transform()->lossyScale().x;
        // The offset is in screen units, so it is divided by the scale to become anchored units.
        if (scale > 0) base->SetAnchoredPosition(base->anchoredPosition() + (e.position - c) / scale);
    }
    Follow(e.position);
}

void VirtualJoystick::OnDrag(ui::PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void VirtualJoystick::OnPointerUp(ui::PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

void VirtualJoystick::Update() {
    Vector2 p;
    if (pointer_ == kNone) return;
    ui::EventSystem* es = ui::EventSystem::current();
    if (es && es->PointerPosition(pointer_, p)) Follow(p);
    else Release();
}

void VirtualJoystick::Follow(Vector2 screen) {
    ui::RectTransform* base = stickBase.get();
    ui::RectTransform* self = ui::RectOf(gameObject());
    ui::RectTransform* ref = base ? base : self;
    Vector2 c = ref->worldRect().center();
    float scale = ref->transform()->lossyScale().x;
    Vector2 off = scale > 0 ? (screen - c) / scale : Vector2{};
    Vector2 v = radius > 0 ? off / radius : Vector2{};
    if (v.magnitude() > 1) v = v.normalized();
    // The knob is placed before the dead zone applies: at radius 110, an 11 unit offset moves the
    // thumb while the value, 0.1 against 0.12, reads zero.
    if (knob) knob->SetAnchoredPosition(v * radius);
    if (v.magnitude() < deadZone) v = {};
    value_ = v;
    TouchControls::SetStick(this, v);
}

void VirtualJoystick::Release() {
    pointer_ = kNone;
    value_ = {};
    TouchControls::SetStick(this, {});
    if (knob) knob->SetAnchoredPosition({});
    if (stickBase && homeSet_) stickBase->SetAnchoredPosition(home_);
}

void VirtualJoystick::OnDisable() {
    if (pointer_ != kNone) Release();
    TouchControls::SetStick(this, {});
}

void VirtualJoystick::Serialize(Archive& ar) {
    ar("stickBase", stickBase)("knob", knob)("radius", radius)("deadZone", deadZone)("dynamic", dynamic);
}

void TouchControlPanel::ShowOrHide(bool show, bool instant) {
    shown_ = show;
    auto* g = GetComponent<ui::CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<ui::CanvasGroup>();
    // Input switches at once; only the alpha fades.
    g->interactable = show;
    g->blocksRaycasts = show;
    if (instant || fadeTime <= 0) g->alpha = show ? 1.f : 0.f;
}

void TouchControlPanel::WakeUp() {
    if (!shown_) ShowOrHide(true);
}

void TouchControlPanel::Update() {
    auto* g = GetComponent<ui::CanvasGroup>();
    if (!g) return;
    float target = shown_ ? 1.f : 0.f;
    // Unscaled time keeps the fade running while the game is paused. At 0.25 s, a 0.05 s frame
    // moves alpha by 0.2.
    g->alpha = Mathf::MoveTowards(g->alpha, target, Time::unscaledDeltaTime() / std::max(fadeTime, 0.001f));
}

void TouchControlPanel::Serialize(Archive& ar) { ar("fadeTime", fadeTime); }

}  // namespace eng::input
