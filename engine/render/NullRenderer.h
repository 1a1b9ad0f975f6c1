// The null back end: no pixels; the calls of the current frame are recorded so tests can check
// what was drawn. A frame's recording starts at BeginFrame, so a long headless run keeps one
// frame's worth of calls, not every call it ever made.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

struct DrawCall {
    enum Kind { Clear, Quad, FillRect, Geometry } kind = Quad;
    eng::Quad quad;          // Quad
    Rect rect;               // FillRect
    Color color;             // Clear, FillRect
    BlendMode blend = BlendMode::Normal;
    const Texture* texture = nullptr;  // Quad, Geometry
    int vertexCount = 0;     // Geometry (after indexing)
    bool clipped = false;
    Rect clip;
};

class NullRenderer final : public Renderer {
public:
    NullRenderer(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    std::string backendName() const override { return "null"; }
    void BeginFrame() override { calls_.clear(); }
    void Clear(Color c) override;
    void DrawQuad(const eng::Quad& q) override;
    void FillRect(const Rect& r, Color c, BlendMode blend) override;
    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices, BlendMode blend) override;
    bool ReadPixels(Image&) override { return false; }
    void Present() override { ++frames_; }

    // The calls since the last BeginFrame (or ClearCalls).
    const std::vector<DrawCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int presentedFrames() const { return frames_; }

protected:
    void ApplyClip(const Rect* r) override;

private:
    void Record(DrawCall c);
    int w_, h_;
    int frames_ = 0;
    std::vector<DrawCall> calls_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace eng
