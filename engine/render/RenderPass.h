// The world render pass: clears to the main camera's background, then draws every active,
// enabled render component of the loaded scenes through that camera, sorted by sorting layer,
// then sorting order, then creation. InstallRenderPass hooks it into the frame (phase Render,
// order 0; the UI draws after it with a higher order).
#pragma once
#include "engine/render/Renderer.h"

namespace eng {

void RenderWorld(Renderer& r);
// The renderer the frame hook draws with (null: the hook does nothing). Installs the hook once.
void InstallRenderPass(Renderer* r);
Renderer* CurrentRenderer();
// How many components the last pass drew (tests, stats).
int LastDrawCount();

}  // namespace eng
