// TSBaseAnimator over the engine's screen-effect animator on the same object: normalized time
// of the current state, speed, the component's enabled flag as status, play by hashed name.
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/anim/TSBaseAnimator.h"

class TSEngineAnimator : public TSBaseAnimator {
public:
    using TSBaseAnimator::Play;

    void Awake() override;
    float normalizedTime() override;
    bool status() override;
    void SetStatus(bool value) override;
    float playSpeed() override;
    void SetPlaySpeed(float value) override;
    void Play(const std::string& animationName, bool loop, bool force) override;
    void Play(int animationId, bool loop, bool force) override;

    eng::Ref<eng::Animator> mAnimator;
};
