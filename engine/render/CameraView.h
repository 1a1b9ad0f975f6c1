// Orthographic camera maths, free of the scene: what a camera at `position` with half-height
// `orthographicSize` shows in its viewport. Screen points follow the engine we mirror: pixels
// from the bottom-left, y up. Pixel points (for drawing) count from the top-left, y down.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct CameraView {
    Vector2 position;              // world point at the viewport centre
    float orthographicSize = 5;    // half the view height in world units
    Rect viewport{0, 0, 1, 1};     // normalised part of the screen, from the bottom-left
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int screenWidth = 1280, screenHeight = 720;

    // Viewport in screen pixels (bottom-left origin).
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // Visible world rectangle.
    Rect worldRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;   // z passes through
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Top-left pixel coordinates for the renderer.
    Vector2 WorldToPixel(Vector2 world) const;
    Vector2 PixelToWorld(Vector2 pixel) const;
};

}  // namespace eng
