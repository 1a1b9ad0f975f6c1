// A canvas: the root of a UI tree drawn over the world, with its scaler. The reference
// resolution (1920x1080) is scaled to the window by height (matchWidthOrHeight 1), so every
// canvas shares one coordinate space. Root canvases draw and take pointer events in
// sortingOrder (higher in front; equal orders keep their creation order).
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1;  // 0 width, 1 height (logarithmic blend between)

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rect size in canvas units.
    Vector2 canvasSize() const;
    // A canvas with no canvas above it.
    bool isRootCanvas() const;
    // Places the root object over the window (centre, scale factor).
    void SyncRoot();

    // The camera a screen-space canvas renders with: kept for the screens that ask, the
    // overlay pass draws the same either way.
    void SetRenderCamera(Component* camera) { camera_ = camera; }
    Component* renderCamera() const { return camera_.get(); }

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled root canvases of active objects, back to front.
    static std::vector<Canvas*> RootCanvases();

private:
    Ref<Component> camera_;
    uint64_t serial_ = 0;
};

}  // namespace eng::ui
