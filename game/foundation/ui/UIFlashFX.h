// A recurring shine over a highlighted item: the child image "UIFlashFX" fades in and out while
// it sweeps across to the mirrored position, and the item pulses to ScaleSize; then a pause
// of Interval seconds. Restarts with a new first delay each time the object is enabled.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class UIFlashFX : public eng::Behaviour {
public:
    float Duration = 0;
    float Interval = 0;
    float ScaleSize = 1.1f;
    float DelayTime = -1;  // below 0: a random delay between 0 and 1 s
    eng::Ref<eng::ui::Image> mFlashFX;
    eng::Vector2 mFXInitPos;
    eng::Vector3 mOriginScale{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine CRFX();
    bool mLookedUp = false;
};
