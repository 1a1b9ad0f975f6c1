// A button: click listeners (any number), the interactable flag (and the canvas groups'),
// press feedback (a tint of the target graphic, optionally a scale) and programmatic clicks.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the image tinted by the state; the own graphic when unset
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    float pressedScale = 1;  // 1: no scale feedback

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ > 0; }
    // A click as a player would make it: nothing when not interactable or inactive.
    bool Click();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}
    void LateUpdate() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    Graphic* Target() const;
    void Refresh();
    int pressed_ = 0;
    bool scaled_ = false;
    Vector3 baseScale_{1, 1, 1};
};

}  // namespace eng::ui
