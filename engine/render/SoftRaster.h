// The software rasterizer: draws quads, rects and triangles straight into an XRGB pixel buffer
// it does not own (the headless canvas or the window's surface), within an integer clip.
// Pixel centres decide coverage; quads sample bilinearly (nearest when the texture is not
// smooth, or drawn 1:1), triangles take the nearest texel. Axis-aligned quads run row by row
// with a column table made once per draw, so runs of equal texels (flat art scaled up) become
// plain fills. It keeps scratch buffers between draws: one instance per thread and band.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftPixels.h"
#include "engine/render/SoftScaled.h"

namespace eng::soft {

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
};

// E = A x + B y + C for the edge from s to t: positive on its left in screen terms when the
// outline runs the positive way. Written this one way everywhere, an edge walked the other way
// gives the exact negative, and the tie rule hands each pixel on it to one side only.
struct Edge {
    double A = 0, B = 0, C = 0;
    bool tie = false;
    Edge() = default;
    Edge(const Vector2& s, const Vector2& t)
        : A(double(s.y) - double(t.y)),
          B(double(t.x) - double(s.x)),
          C(double(s.x) * double(t.y) - double(s.y) * double(t.x)),
          tie(A > 0 || (A == 0 && B > 0)) {}
    double at(double x, double y) const { return (A * x + B * y) + C; }
    bool in(double x, double y) const {
        double e = at(x, y);
        return e > 0 || (e == 0 && tie);
    }
};

// Puts n texels (straight RGBA words) through the tint onto n canvas pixels: Shade then Over or
// Add for each, with the same rounding (the SSE2 path matches the scalar one exactly).
void BlendTexels(uint32_t* dst, const uint32_t* texels, int n, const Tint& tint, BlendMode blend);

class Raster {
public:
    // Draw: look up (and make) the resampled copies and draw. Prepare: only look up and make them,
    // writing no pixel (a frame being recorded for several threads). Replay: draw, only finding
    // the copies Prepare made, so threads drawing one frame never change the shared copies.
    enum class Pass { Draw, Prepare, Replay };

    void SetTarget(Target t);
    const Target& target() const { return t_; }
    void SetPass(Pass p) { pass_ = p; }
    // Clip in whole pixels; null: the whole target.
    void SetClip(const Rect* clip);
    // Rows [y0, y1) alone are drawn and cleared (one thread's band of a frame); a draw gives them
    // the pixels it gives them on the whole target. SetTarget resets it to every row.
    void SetBand(int y0, int y1);

    // The whole target, ignoring the clip. Deferred to the next draw, and skipped when that draw
    // is an opaque picture covering the whole target (a stage's sky).
    void Clear(Color c);
    // Does a deferred clear now (before the pixels are read or shown).
    void Flush();
    void FillRect(const Rect& r, Color c, BlendMode blend);
    void DrawQuad(const Quad& q);
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode blend);

private:
    struct Run {
        int col;    // first texel column of the pair (relative to the source rect)
        int start;  // first canvas pixel (relative to the span start)
        int count;
    };
    struct Frac {
        int index;   // texel
        uint32_t f;  // towards the next texel, 0..256
    };

    void AxisQuad(const Texture& tex, const int src[4], float x0, float y0, float w, float h, bool flipX,
                  bool flipY, const Tint& tint, BlendMode blend);
    void AffineQuad(const Texture& tex, const int src[4], Vector2 origin, Vector2 ex, Vector2 ey,
                    const Tint& tint, BlendMode blend);
    void Triangle(const Texture* tex, const Vertex& a, const Vertex& b, const Vertex& c, BlendMode blend);
    // The triangles (a, b, c) and (a, c, d) of one colour and one texture mapping drawn as their
    // convex quad in one pass; false (nothing drawn) when they are not such a quad.
    bool TexturedQuad(const Texture& tex, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                      BlendMode blend);
    // A one-colour fan around a convex outline drawn as that polygon; false (nothing drawn)
    // when the triangles are not such a fan.
    bool ConvexFan(const std::vector<Vertex>& v, const int* idx, size_t count, BlendMode blend);
    // One axis of an axis-aligned quad: texel and fraction for every canvas pixel of [p0, p1).
    static void Axis(std::vector<Frac>& out, int p0, int p1, float d0, float dlen, int slen, bool flip,
                     bool smooth);
    void PutSpan(uint32_t* row, int count, const Src& s, BlendMode blend);
    // line_ = texel columns [cmin, cmax] of two texel rows blended by rf.
    void BlendRows(const Frac& rf, const Pixel* r0, const Pixel* r1, int cmin, int cmax);
    // The texels of n pixels of one canvas row (columns `cols`, texel rows `rf`) into out; `near`:
    // the quad is at least half the source's width (two steps per pixel, else four texels each),
    // decided for the whole quad so a clipped draw samples as its resampled copy does.
    void SampleRow(const Texture& tex, const int src[4], const Frac& rf, const Frac* cols, int n, int cmin,
                   int cmax, bool smooth, uint32_t* out, bool near);
    // The whole quad of `key` resampled, w x h texels.
    void Resample(const Texture& tex, const int src[4], const ScaledKey& key, std::vector<uint32_t>& out);

    Target t_;
    Pass pass_ = Pass::Draw;
    int by0_ = 0, by1_ = 0;
    bool hasClip_ = false;
    Rect clip_;
    bool clearPending_ = false;
    uint32_t clearValue_ = 0;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::vector<Frac> cols_, rows_;
    std::vector<Run> runs_;
    std::vector<uint32_t> line_;
    std::vector<uint32_t> texels_;  // one canvas row's texels, blended in one pass
    std::vector<Vertex> tinted_;    // triangles of a one-colour texture, as solid colour
    std::vector<Vector2> outline_;  // a convex fan's polygon
    std::vector<Edge> edges_, rowEdges_;
};

}  // namespace eng::soft
