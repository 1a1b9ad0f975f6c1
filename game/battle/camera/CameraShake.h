// Shakes the battle camera (the object below the rig): a random offset and z tilt that decay
// over the shake's duration; the camera stays put while game time stands still.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraShake : public eng::Behaviour {
public:
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    eng::Vector3 originalPos{};

    // Replaces a running shake.
    void Shake(float amplitude, float duration);

    void OnEnable() override;
    void LateUpdate() override;
    void Serialize(eng::Archive& ar) override;
};
