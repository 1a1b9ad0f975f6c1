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

// Headless software renderer (the engine's rasterizer) on an XRGB canvas; needs no video subsystem.
// A canvas of at least kBandedMinHeight rows draws each frame on several threads (the pixels
// are those of one thread), when it is shown or read back.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height);
// Threads the software renderers made after this call draw a frame with: 0 (the default) one
// per core up to four, 1 the calling thread alone.
void SetSoftwareDrawThreads(int threads);
inline constexpr int kBandedMinHeight = 128;
// The same rasterizer drawing into an SDL_Window's surface (passed as void* so this header
// stays SDL-free), so its frames match the headless ones byte for byte.
std::unique_ptr<Renderer> CreateWindowSoftwareRenderer(void* sdlWindow);
// Renderer for an SDL_Window: SDL's OpenGL renderer when asked and available (drawing into an
// XRGB target texture shown on Present), the software one above otherwise. Null when the
// window can take no renderer.
std::unique_ptr<Renderer> CreateSdlRenderer(void* sdlWindow, bool preferGL);
// SDL's own software renderer on an XRGB surface: the reference pictures of the rasterizer
// are compared with in tests; not for the game.
std::unique_ptr<Renderer> CreateSdlSoftwareRenderer(int width, int height);
// Records calls, draws nothing.
std::unique_ptr<Renderer> CreateNullRenderer(int width, int height);

// Writes the current frame as PNG; false (logged) when it cannot.
bool SaveScreenshot(Renderer& renderer, const std::string& path);

}  // namespace eng
