// The camera shake.
#include "battle/camera/CameraShake.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Writes the object's local pose afresh each frame from the rest position stored in OnEnable, so
// offsets never add up and the rig above can move freely meanwhile.
KORVANE_COMPONENT(CameraShake);

namespace {
eng::Vector3 InsideUnitSphere() {
    // Draws points in a cube until one falls inside the sphere, which spreads them evenly; roughly
    // half are accepted.
    for (;;) {
        eng::Vector3 v{eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f), eng::Random::Range(-1.f, 1.f)};
        if (v.magnitude() <= 1.f) return v;
    }
}
}  // namespace

void CameraShake::Serialize(eng::Archive& ar) {
    ar("shakeDuration", shakeDuration);
    ar("shakeAmount", shakeAmount);
}

void CameraShake::Shake(float amplitude, float duration) {
    shakeAmount = amplitude;
    shakeDuration = duration;
}

void CameraShake::OnEnable() { originalPos = transform()->localPosition(); }

void CameraShake::LateUpdate() {
    if (eng::Time::timeScale() == 0) return;
    if (shakeDuration > 0) {
        transform()->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        transform()->SetLocalEulerAngles({0, 0, eng::Random::Range(0.f, 1.f) * shakeAmount});
        shakeDuration -= eng::Time::deltaTime();
        // The strength drops by 2 per second whatever the duration, so a shake of 3 lasting 1 s
        // ends near 1.
        shakeAmount -= 2 * eng::Time::deltaTime();
    } else {
        shakeDuration = 0;
        transform()->SetLocalPosition(originalPos);
        transform()->SetLocalEulerAngles({0, 0, 0});
    }
}
