// Button press scaling.
#include "foundation/ui/UIButtonScaleOnTouch.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Moves one progress value between 0 and 1 on each update and derives the scale from it. Pointer
// events only choose the direction, so a release halfway shrinks from the size already reached.
KORVANE_COMPONENT(UIButtonScaleOnTouch);

void UIButtonScaleOnTouch::Awake() {
    mButton = GetComponent<eng::ui::Button>();
    mOriginScale = transform()->localScale();
    // The ratio is applied per axis on top of the element's own scale: an origin of 2 with 1.15
    // gives a target of 2.3.
    mScaleTo = eng::Vector3::Scale(mOriginScale, ScaleRatio);
}

void UIButtonScaleOnTouch::OnEnable() {
    transform()->SetLocalScale(mOriginScale);
    mOnSelect = false;
    mScaleProgress = 0;
}

void UIButtonScaleOnTouch::OnDisable() { mOnSelect = false; }

void UIButtonScaleOnTouch::OnPointerDown(eng::ui::PointerEventData&) {
    eng::ui::Button* b = mButton.get();
    // Interactable is read only at the press; without a Button component the press counts.
    mOnSelect = b ? b->interactable : true;
}

void UIButtonScaleOnTouch::OnPointerUp(eng::ui::PointerEventData&) { mOnSelect = false; }

void UIButtonScaleOnTouch::Update() {
    // With 0.08 s and a 0.016 s frame the step is 0.2, so full size takes five frames; a
    // ScaleSpeed of zero or less gets there in one.
    float step = ScaleSpeed > 0 ? eng::Time::unscaledDeltaTime() / ScaleSpeed : 1.f;
    mScaleProgress = eng::Mathf::Clamp01(mScaleProgress + (mOnSelect ? step : -step));
    transform()->SetLocalScale(eng::Vector3::LerpUnclamped(mOriginScale, mScaleTo, mScaleProgress));
}

void UIButtonScaleOnTouch::Serialize(eng::Archive& ar) { ar("ScaleRatio", ScaleRatio)("ScaleSpeed", ScaleSpeed); }
