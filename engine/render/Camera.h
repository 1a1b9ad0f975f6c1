// The camera component: an orthographic view from its game object's position. Camera::main()
// is the enabled camera tagged "MainCamera" (else the first enabled one), as the render pass
// uses it. The screen size is the renderer's, set by the render pass each frame.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/CameraView.h"

namespace eng {

class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // normalised viewport
    float depth = 0;        // lower draws first when several cameras pick the main one

    static Camera* main();
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    CameraView view() const;
    float aspect() const { return view().aspect(); }
    int pixelWidth() const { return int(view().pixelRect().width); }
    int pixelHeight() const { return int(view().pixelRect().height); }
    Vector3 WorldToScreenPoint(Vector3 p) const { return view().WorldToScreenPoint(p); }
    Vector3 ScreenToWorldPoint(Vector3 p) const { return view().ScreenToWorldPoint(p); }
    Vector3 WorldToViewportPoint(Vector3 p) const { return view().WorldToViewportPoint(p); }
    Vector3 ViewportToWorldPoint(Vector3 p) const { return view().ViewportToWorldPoint(p); }

    void Serialize(Archive& ar) override;
};

}  // namespace eng
