// Press feedback of a button: grows towards ScaleRatio while pressed and back when released,
// over ScaleSpeed seconds of real time (so it works while the game is paused).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

class UIButtonScaleOnTouch : public eng::Behaviour,
                             public eng::ui::IPointerDownHandler,
                             public eng::ui::IPointerUpHandler {
public:
    eng::Vector3 ScaleRatio{1.15f, 1.15f, 1};
    float ScaleSpeed = 0.08f;
    eng::Ref<eng::ui::Button> mButton;
    bool mOnSelect = false;
    eng::Vector3 mOriginScale{1, 1, 1};
    eng::Vector3 mScaleTo{1, 1, 1};
    float mScaleProgress = 0;
    int mScaleDirection = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(eng::ui::PointerEventData& e) override;
    void OnPointerUp(eng::ui::PointerEventData& e) override;
    void Serialize(eng::Archive& ar) override;
};
