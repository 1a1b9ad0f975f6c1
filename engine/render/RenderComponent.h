// Base of everything the world render pass draws (sprite renderers, particle systems, and
// skeleton renderers from the animation module): sorting layer and order, a creation serial for
// stable ties, and a Draw call made with the main camera's view.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace eng {

class RenderComponent : public Behaviour {
public:
    RenderComponent();
    ~RenderComponent() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    uint64_t creationSerial() const { return serial_; }
    // Draws with the camera's view; world units, transform from the game object.
    virtual void Draw(Renderer& r, const CameraView& view) = 0;

    // Every live render component, in creation order (the pass filters and sorts).
    static const std::vector<RenderComponent*>& All();

private:
    uint64_t serial_;
};

}  // namespace eng
