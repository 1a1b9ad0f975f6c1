// What the stage asks of the battle camera: the rig that carries the side walls and the visible
// half-widths left (negative) and right of the rig's x. The battle camera installs a provider;
// without one the main camera stands in (its parent as the rig), never narrower than the
// closest zoom.
#pragma once
#include <functional>

#include "engine/core/Transform.h"

struct StageCameraView {
    eng::Transform* rig = nullptr;
    float left = 0;
    float right = 0;
};

class StageCamera {
public:
    using Provider = std::function<StageCameraView()>;
    static constexpr float kMinOrthographicSize = 52;
    static void SetProvider(Provider provider);
    static StageCameraView Current();
};
