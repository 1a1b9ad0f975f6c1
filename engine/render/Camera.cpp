// Camera component and the main-camera lookup.
#include "engine/render/Camera.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {
// Picks the main camera and hands out CameraView snapshots built from a camera's position and
// fields plus the screen size. That size is shared by all cameras, and a view copies it, so a view
// taken before SetScreenSize keeps the old one.
int gScreenW = 1280, gScreenH = 720;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera ends the search at once, even after an untagged one was remembered. With
        // no enabled camera the result is null.
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetScreenSize(int w, int h) {
    gScreenW = w;
    gScreenH = h;
}
int Camera::screenWidth() { return gScreenW; }
int Camera::screenHeight() { return gScreenH; }

CameraView Camera::view() const {
    CameraView v;
    Vector3 p = transform()->position();
    v.position = {p.x, p.y};
    v.orthographicSize = orthographicSize;
    v.viewport = rect;
    v.backgroundColor = backgroundColor;
    v.screenWidth = gScreenW;
    v.screenHeight = gScreenH;
    return v;
}

void Camera::Serialize(Archive& ar) {
    ar("orthographicSize", orthographicSize);
    ar("backgroundColor", backgroundColor);
    ar("rect", rect);
    ar("depth", depth);
}

KORVANE_COMPONENT_AS(eng::Camera, "Camera");

}  // namespace eng
