// A combo counter of the battle HUD, on a child of the counter's display: each hit shows the
// display with the running count (the previous number giving way to the new one) and the
// display hides after 2 s of game time without a hit. The display must be active in the
// template, so the first check after the HUD is shown ends the constructor's pretend combo.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class HitCountEffect : public eng::Behaviour {
public:
    static constexpr float kComboTime = 2.0f;

    eng::Ref<eng::ui::Text> NUMBER_01;
    eng::Ref<eng::ui::Text> NUMBER_02;
    eng::Ref<eng::Animator> EffectAnimator;  // "anim_01" the first hit, "anim_02" an increase
    int mCurrentHit = 555;
    float mLastHitTime = -999;

    void SetHit();
    void CheckTimeOut();

    void OnEnable() override { CheckTimeOut(); }
    void Update() override { CheckTimeOut(); }
    void Serialize(eng::Archive& ar) override;

private:
    void ShowParent(bool on);
};
