// The drawing interface every visual module goes through: textured quads, rects, lines and
// triangle geometry in screen pixels (origin top-left, y down), clip rects and pixel read-back.
// Back ends: SDL_Renderer (OpenGL or software) and a null one that only records calls.
// This header must stay free of SDL: game code and tests include it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode { Normal, Additive };

// One textured (or, with no texture, solid) quad.
struct Quad {
    const Texture* texture = nullptr;
    Rect src;                    // region in texture pixels (top-left origin); empty = whole texture
    Vector2 center;              // screen pixel the pivot lands on
    Vector2 size;                // destination size in pixels
    Vector2 pivot{0.5f, 0.5f};   // where `center` sits in the quad: (0,0) top-left, (1,1) bottom-right
    float rotation = 0;          // degrees about the pivot, counter-clockwise as seen (the world's sense)
    bool flipX = false, flipY = false;
    Color tint = Color::white(); // multiplies the texture; alpha included
    BlendMode blend = BlendMode::Normal;
};

struct Vertex {
    Vector2 position;  // screen pixels
    Color color = Color::white();
    Vector2 uv;        // 0..1 over the texture
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // "software", "opengl", "null", ...
    virtual std::string backendName() const = 0;

    // Picks up a resized window; call once at the start of a frame.
    virtual void BeginFrame() {}
    virtual void Clear(Color c) = 0;
    virtual void DrawQuad(const Quad& q) = 0;
    virtual void FillRect(const Rect& r, Color c, BlendMode blend = BlendMode::Normal) = 0;
    // Outline drawn inside r.
    virtual void DrawRect(const Rect& r, Color c, float thickness = 1);
    virtual void DrawLine(Vector2 a, Vector2 b, Color c, float thickness = 1);
    // Triangles; indices may be empty (then every three vertices make one).
    virtual void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices, BlendMode blend = BlendMode::Normal) = 0;

    // Clipping nests: each push intersects with the current clip.
    void PushClip(const Rect& r);
    void PopClip();
    bool hasClip() const { return !clips_.empty(); }
    Rect clip() const { return clips_.empty() ? Rect{0, 0, float(width()), float(height())} : clips_.back(); }

    // The frame drawn so far, as RGBA; false when the back end has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    // Shows the frame (windowed back ends); headless ones keep the pixels for read-back.
    virtual void Present() {}

protected:
    // Back ends apply the current clip (or none) here.
    virtual void ApplyClip(const Rect* r) = 0;

private:
    std::vector<Rect> clips_;
};

// Headless software renderer on an XRGB surface; needs no video subsystem.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height);
// Renderer for an SDL_Window (passed as void* so this header stays SDL-free). OpenGL when asked
// and available, software otherwise. Draws into an XRGB canvas shown on Present, so software
// frames match the headless ones byte for byte. Null when the window can take no renderer.
std::unique_ptr<Renderer> CreateSdlRenderer(void* sdlWindow, bool preferGL);
// Records calls, draws nothing.
std::unique_ptr<Renderer> CreateNullRenderer(int width, int height);

// Writes the current frame as PNG; false (logged) when it cannot.
bool SaveScreenshot(Renderer& renderer, const std::string& path);

}  // namespace eng
