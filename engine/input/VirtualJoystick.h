// The on-screen stick: press inside its region (the object's rect), drag, and the axes follow
// the offset from the stick's centre, up to `radius` canvas units (length 1 at the rim; inside
// `deadZone` the stick reads 0). A dynamic stick jumps to where the finger lands and goes
// home on release. One pointer at a time.
#pragma once
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Behaviour.h"

namespace eng::input {

class VirtualJoystick : public Behaviour,
                        public ui::IPointerDownHandler,
                        public ui::IPointerUpHandler,
                        public ui::IDragHandler {
public:
    Ref<ui::RectTransform> stickBase;  // the ring ("Joystick-0")
    Ref<ui::RectTransform> knob;       // the thumb, a child of the ring
    float radius = 110;
    float deadZone = 0.12f;
    bool dynamic = true;

    Vector2 value() const { return value_; }
    bool held() const { return pointer_ != kNone; }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    static constexpr int kNone = -1000;
    void Follow(Vector2 screen);
    void Release();
    int pointer_ = kNone;
    Vector2 value_;
    Vector2 home_;
    bool homeSet_ = false;
};

// Shows, hides and wakes the touch-control panel (a canvas group fade).
class TouchControlPanel : public Behaviour {
public:
    float fadeTime = 0.25f;
    void ShowOrHide(bool show, bool instant = false);
    // Makes sure the controls are shown and answering (the tutorial calls it every frame).
    void WakeUp();
    bool shown() const { return shown_; }
    void Update() override;
    void Serialize(Archive& ar) override;

private:
    bool shown_ = true;
};

}  // namespace eng::input
