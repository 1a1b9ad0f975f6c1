// Null back end: records draw calls with the clip in force.
#include "engine/render/NullRenderer.h"

namespace eng {

// Turns each drawing call into a DrawCall entry instead of pixels. The methods fill in the fields
// their kind uses and pass the entry to Record, which stamps it with the clip last handed to
// ApplyClip, so later clip changes leave it alone.
void NullRenderer::Record(DrawCall c) {
    c.clipped = clipped_;
    c.clip = clip_;
    calls_.push_back(c);
}

void NullRenderer::Clear(Color c) {
    DrawCall d;
    d.kind = DrawCall::Clear;
    d.color = c;
    Record(d);
}

void NullRenderer::DrawQuad(const eng::Quad& q) {
    DrawCall d;
    d.kind = DrawCall::Quad;
    d.quad = q;
    d.texture = q.texture;
    d.color = q.tint;
    d.blend = q.blend;
    Record(d);
}

void NullRenderer::FillRect(const Rect& r, Color c, BlendMode blend) {
    DrawCall d;
    d.kind = DrawCall::FillRect;
    d.rect = r;
    d.color = c;
    d.blend = blend;
    Record(d);
}

void NullRenderer::DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices, BlendMode blend) {
    DrawCall d;
    d.kind = DrawCall::Geometry;
    d.texture = texture;
    // Without indices the vertices are drawn in sequence: 4 vertices with 6 indices count as 6.
    d.vertexCount = int(indices.empty() ? vertices.size() : indices.size());
    d.blend = blend;
    Record(d);
}

void NullRenderer::ApplyClip(const Rect* r) {
    clipped_ = r != nullptr;
    clip_ = r ? *r : Rect{};
}

}  // namespace eng
