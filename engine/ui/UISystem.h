// The UI passes over every root canvas: layout, drawing (in the render phase, after the world
// pass) and raycasts (topmost graphic under a point, in draw order across all canvases).
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Renderer;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Graphic;

// Registers the UI render hook once (canvases call it when they appear); it draws into
// Graphics::renderer() and takes the window size from it.
void EnsureHooks();
// Order of the UI pass within FramePhase::Render: after the world (render module) passes.
constexpr int kUIRenderOrder = 1000;

// Lays out every canvas for the current window size.
void UpdateLayout();
// Draws every canvas, back to front.
void DrawAll(Renderer& r);

// The topmost raycast-target graphic at a screen point (pixels, y up), or null.
Graphic* RaycastTop(Vector2 screen);
// Every graphic hit at the point, front first.
std::vector<Graphic*> RaycastAll(Vector2 screen);

// Screen point (pixels, y up) at the centre of a UI object's rect.
Vector2 ScreenCenterOf(GameObject* g);

}  // namespace eng::ui
