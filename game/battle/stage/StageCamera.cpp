// The battle camera's view for the stage, with the main camera as the stand-in.
#include "battle/stage/StageCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
StageCamera::Provider& Slot() {
    static StageCamera::Provider p;
    return p;
}
}  // namespace

void StageCamera::SetProvider(Provider provider) { Slot() = std::move(provider); }

StageCameraView StageCamera::Current() {
    if (Slot()) return Slot()();
    StageCameraView v;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return v;
    eng::Transform* t = cam->transform();
    v.rig = t->parent() ? t->parent() : t;
    float half = std::max(cam->orthographicSize, kMinOrthographicSize) * cam->aspect();
    v.left = -half;
    v.right = half;
    return v;
}
