// Software rasterizer: spans per canvas row, bilinear quads, triangles by edge functions.
#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/SpriteDraw.h"

namespace eng::soft {

namespace {

uint32_t Byte(float v) {
    return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
}

Tint TintOf(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A solid colour as a source: the texel of that colour through a white tint.
Src SolidSrc(const Color& c) {
    uint32_t t = Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24);
    return Shade(t, Tint{}, true);
}

// First and one-past-last pixel whose centre lies in [d0, d0 + len), within [lo, hi).
void PixelRange(float d0, float len, int lo, int hi, int& p0, int& p1) {
    float a = std::ceil(std::clamp(d0 - 0.5f, float(lo) - 1, float(hi) + 1));
    float b = std::ceil(std::clamp(d0 + len - 0.5f, float(lo) - 1, float(hi) + 1));
    p0 = std::max(lo, int(a));
    p1 = std::min(hi, int(b));
}

// Rects and unrotated quads land on whole pixels the way SDL's renderers place them: start and
// length each cut to an integer (a fill at least one pixel), so layouts stay where they were.
float Whole(float v) {
    return std::trunc(std::clamp(v, -1e8f, 1e8f));
}

const Pixel* Row(const Texture& tex, int y) {
    return tex.image().pixels.data() + size_t(y) * size_t(tex.width());
}

// Bilinear texel at texel position (u, v) (texel centres at .5), clamped to the source rect.
uint32_t Bilinear(const Texture& tex, const int src[4], float u, float v) {
    float pu = u - 0.5f, pv = v - 0.5f;
    float fu = std::floor(pu), fv = std::floor(pv);
    int i0 = int(fu), j0 = int(fv);
    uint32_t fx = uint32_t((pu - fu) * 256.f + 0.5f), fy = uint32_t((pv - fv) * 256.f + 0.5f);
    int x0 = src[0], y0 = src[1], x1 = src[0] + src[2] - 1, y1 = src[1] + src[3] - 1;
    int ia = std::clamp(i0, x0, x1), ib = std::clamp(i0 + 1, x0, x1);
    int ja = std::clamp(j0, y0, y1), jb = std::clamp(j0 + 1, y0, y1);
    const Pixel* ra = Row(tex, ja);
    const Pixel* rb = Row(tex, jb);
    uint32_t top = LerpTexel(LoadTexel(ra + ia), LoadTexel(ra + ib), fx);
    uint32_t bottom = LerpTexel(LoadTexel(rb + ia), LoadTexel(rb + ib), fx);
    return LerpTexel(top, bottom, fy);
}

uint32_t Nearest(const Texture& tex, const int src[4], float u, float v) {
    int i = std::clamp(int(std::floor(u)), src[0], src[0] + src[2] - 1);
    int j = std::clamp(int(std::floor(v)), src[1], src[1] + src[3] - 1);
    return LoadTexel(Row(tex, j) + i);
}

inline uint32_t Put(uint32_t dst, const Src& s, BlendMode blend) {
    return blend == BlendMode::Additive ? Add(dst, s) : Over(dst, s);
}

}  // namespace

void BlendTexels(uint32_t* dst, const uint32_t* texels, int n, const Tint& tint, BlendMode blend) {
    int i = 0;
    bool white = tint.white();
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    const __m128i mod = _mm_set_epi16(short(tint.a), short(tint.b), short(tint.g), short(tint.r),
                                      short(tint.a), short(tint.b), short(tint.g), short(tint.r));
    const __m128i noAlpha = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    auto div255 = [&](__m128i v) {
        __m128i t = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Two texels (16-bit lanes R G B A) to premultiplied canvas order (B G R 0) and their alphas.
    auto shade = [&](__m128i x, __m128i& alpha) {
        if (!white) x = div255(_mm_mullo_epi16(x, mod));
        alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
        __m128i p = div255(_mm_mullo_epi16(x, alpha));
        p = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return _mm_and_si128(p, noAlpha);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        __m128i d = _mm_loadu_si128(out);
        __m128i alo, ahi;
        __m128i plo = shade(_mm_unpacklo_epi8(t, zero), alo), phi = shade(_mm_unpackhi_epi8(t, zero), ahi);
        if (blend == BlendMode::Additive) {
            _mm_storeu_si128(out, _mm_adds_epu8(d, _mm_packus_epi16(plo, phi)));
            continue;
        }
        __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo)));
        __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi)));
        _mm_storeu_si128(out, _mm_packus_epi16(_mm_add_epi16(dlo, plo), _mm_add_epi16(dhi, phi)));
    }
#endif
    for (; i < n; ++i) dst[i] = Put(dst[i], Shade(texels[i], tint, white), blend);
}

void Raster::SetTarget(Target t) {
    t_ = t;
    clearPending_ = false;
    SetClip(nullptr);
}

void Raster::SetClip(const Rect* clip) {
    cx0_ = 0, cy0_ = 0, cx1_ = t_.width, cy1_ = t_.height;
    if (!clip) return;
    cx0_ = std::clamp(int(std::floor(clip->xMin())), 0, t_.width);
    cy0_ = std::clamp(int(std::floor(clip->yMin())), 0, t_.height);
    cx1_ = std::clamp(int(std::ceil(clip->xMax())), cx0_, t_.width);
    cy1_ = std::clamp(int(std::ceil(clip->yMax())), cy0_, t_.height);
}

void Raster::Clear(Color c) {
    Src s = SolidSrc({c.r, c.g, c.b, 1});
    clearValue_ = s.rb | (s.g << 8);
    clearPending_ = true;
}

void Raster::Flush() {
    if (!clearPending_) return;
    clearPending_ = false;
    for (int y = 0; y < t_.height; ++y)
        std::fill_n(t_.pixels + size_t(y) * size_t(t_.pitch), t_.width, clearValue_);
}

void Raster::PutSpan(uint32_t* row, int count, const Src& s, BlendMode blend) {
    if (count <= 0) return;
    int i = 0;
    if (blend == BlendMode::Additive) {
        if ((s.rb | s.g) == 0) return;
#ifdef __SSE2__
        // Four pixels at a time, saturating per byte: the same sums as Add.
        const __m128i src = _mm_set1_epi32(int(s.rb | (s.g << 8)));
        for (; i + 4 <= count; i += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(row + i);
            _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), src));
        }
#endif
        for (; i < count; ++i) row[i] = Add(row[i], s);
        return;
    }
    if (s.a == 0) return;
    if (s.a == 255) {
        std::fill_n(row, count, s.rb | (s.g << 8));
        return;
    }
#ifdef __SSE2__
    // Four pixels at a time with Over's rounding: dst * (255 - a) / 255 + premultiplied source.
    const __m128i src = _mm_set1_epi32(int(s.rb | (s.g << 8)));
    const __m128i inv = _mm_set1_epi16(short(255 - s.a)), half = _mm_set1_epi16(128),
                  zero = _mm_setzero_si128();
    auto scale = [&](__m128i v) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, inv), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(row + i);
        __m128i d = _mm_loadu_si128(p);
        __m128i lo = scale(_mm_unpacklo_epi8(d, zero)), hi = scale(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(p, _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < count; ++i) row[i] = Over(row[i], s);
}

void Raster::FillRect(const Rect& r, Color c, BlendMode blend) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    Flush();
    int x0, x1, y0, y1;
    PixelRange(Whole(r.x), std::max(Whole(r.width), 1.f), cx0_, cx1_, x0, x1);
    PixelRange(Whole(r.y), std::max(Whole(r.height), 1.f), cy0_, cy1_, y0, y1);
    Src s = SolidSrc(c);
    for (int y = y0; y < y1; ++y) PutSpan(t_.pixels + size_t(y) * size_t(t_.pitch) + x0, x1 - x0, s, blend);
}

void Raster::DrawQuad(const Quad& in) {
    Quad q = in;
    if (q.size.x < 0) q.size.x = -q.size.x, q.flipX = !q.flipX, q.pivot.x = 1 - q.pivot.x;
    if (q.size.y < 0) q.size.y = -q.size.y, q.flipY = !q.flipY, q.pivot.y = 1 - q.pivot.y;
    if (q.size.x <= 0 || q.size.y <= 0 || q.tint.a <= 0) return;
    // A camera at rest leaves float dust in rotations; a hundredth of a degree moves no pixel.
    if (std::fabs(q.rotation) < 0.01f) q.rotation = 0;
    if (!q.texture) {
        if (q.rotation == 0) {
            FillRect(
                {q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x, q.size.y},
                q.tint, q.blend);
            return;
        }
        QuadCorners c = CornersOf(q);
        std::vector<Vertex> v{
            {c.p[0], q.tint, {}}, {c.p[1], q.tint, {}}, {c.p[2], q.tint, {}}, {c.p[3], q.tint, {}}};
        DrawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3}, q.blend);
        return;
    }
    const Texture& tex = *q.texture;
    if (tex.image().empty()) return;
    if (Pixel texel; tex.uniform(&texel)) {
        Quad solid = q;
        solid.texture = nullptr;
        solid.tint = q.tint * ToColor(texel);
        return DrawQuad(solid);
    }
    int src[4] = {0, 0, tex.width(), tex.height()};
    if (q.src.width > 0 && q.src.height > 0) {
        int x = std::clamp(int(q.src.x), 0, tex.width() - 1),
            y = std::clamp(int(q.src.y), 0, tex.height() - 1);
        src[0] = x, src[1] = y;
        src[2] = std::clamp(int(q.src.width), 1, tex.width() - x);
        src[3] = std::clamp(int(q.src.height), 1, tex.height() - y);
    }
    Tint tint = TintOf(q.tint);
    if (q.rotation == 0) {
        AxisQuad(tex, src, q.center.x - q.pivot.x * q.size.x, q.center.y - q.pivot.y * q.size.y, q.size.x,
                 q.size.y, q.flipX, q.flipY, tint, q.blend);
        return;
    }
    Flush();
    QuadCorners c = CornersOf(q);
    AffineQuad(tex, src, c.p[0], c.p[1] - c.p[0], c.p[3] - c.p[0], tint, q.blend);
}

void Raster::Axis(std::vector<Frac>& out, int p0, int p1, float d0, float dlen, int slen, bool flip,
                  bool smooth) {
    out.resize(size_t(std::max(0, p1 - p0)));
    double k = double(slen) / double(dlen);
    for (int i = p0; i < p1; ++i) {
        double u = (double(i) + 0.5 - double(d0)) * k;
        if (flip) u = double(slen) - u;
        Frac& f = out[size_t(i - p0)];
        if (!smooth) {
            f = {std::clamp(int(std::floor(u)), 0, slen - 1), 0};
            continue;
        }
        double pos = u - 0.5, fl = std::floor(pos);
        int idx = int(fl);
        uint32_t fr = uint32_t((pos - fl) * 256.0 + 0.5);
        if (fr >= 256) ++idx, fr = 0;
        if (idx < 0) idx = 0, fr = 0;
        if (idx >= slen - 1) idx = slen - 1, fr = 0;
        f = {idx, fr};
    }
}

void Raster::AxisQuad(const Texture& tex, const int src[4], float x0, float y0, float w, float h, bool flipX,
                      bool flipY, const Tint& tint, BlendMode blend) {
    x0 = Whole(x0), y0 = Whole(y0), w = Whole(w), h = Whole(h);
    if (w <= 0 || h <= 0) return;
    // Drawn 1:1: texel for pixel, as a copy would.
    bool smooth = tex.smooth && (int(w) != src[2] || int(h) != src[3]);
    int px0, px1, py0, py1;
    PixelRange(x0, w, cx0_, cx1_, px0, px1);
    PixelRange(y0, h, cy0_, cy1_, py0, py1);
    if (px0 >= px1 || py0 >= py1) return;
    bool hidesAll = px0 == 0 && py0 == 0 && px1 == t_.width && py1 == t_.height &&
                    blend == BlendMode::Normal && tint.a == 255 && tex.opaque();
    if (hidesAll) clearPending_ = false;
    Flush();
    Axis(cols_, px0, px1, x0, w, src[2], flipX, smooth);
    Axis(rows_, py0, py1, y0, h, src[3], flipY, smooth);
    const int span = px1 - px0;
    if (texels_.size() < size_t(span)) texels_.resize(size_t(span));
    int cmin = std::min(cols_.front().index, cols_.back().index);
    int cmax = std::min(std::max(cols_.front().index, cols_.back().index) + 1, src[2] - 1);
    bool white = tint.white();

    // Fewer texels than pixels (scaled up): blend the two texel rows once per canvas row, then
    // walk runs of pixels between the same two texels.
    if (cmax - cmin + 1 <= span) {
        runs_.clear();
        for (int i = 0; i < span; ++i) {
            if (runs_.empty() || runs_.back().col != cols_[size_t(i)].index)
                runs_.push_back({cols_[size_t(i)].index, i, 0});
            ++runs_.back().count;
        }
        line_.resize(size_t(cmax - cmin + 1));
        for (int y = py0; y < py1; ++y) {
            const Frac& rf = rows_[size_t(y - py0)];
            const Pixel* r0 = Row(tex, src[1] + rf.index) + src[0];
            const Pixel* r1 = Row(tex, src[1] + std::min(rf.index + 1, src[3] - 1)) + src[0];
            for (int k = cmin; k <= cmax; ++k) {
                uint32_t a = LoadTexel(r0 + k);
                line_[size_t(k - cmin)] = rf.f ? LerpTexel(a, LoadTexel(r1 + k), rf.f) : a;
            }
            uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch) + px0;
            // Pixels between two different texels gather into one batch until a flat run.
            int batch = 0;
            auto flush = [&](int end) {
                if (end > batch) BlendTexels(out + batch, texels_.data() + batch, end - batch, tint, blend);
            };
            for (const Run& run : runs_) {
                uint32_t a = line_[size_t(run.col - cmin)];
                uint32_t b = line_[size_t(std::min(run.col + 1, cmax) - cmin)];
                if (a == b || !smooth) {
                    flush(run.start);
                    batch = run.start + run.count;
                    if (blend == BlendMode::Normal && (a >> 24) == 0) continue;
                    PutSpan(out + run.start, run.count, Shade(a, tint, white), blend);
                    continue;
                }
                for (int i = run.start; i < run.start + run.count; ++i)
                    texels_[size_t(i)] = LerpTexel(a, b, cols_[size_t(i)].f);
            }
            flush(span);
        }
        return;
    }
    // Scaled down: four texels per pixel.
    for (int y = py0; y < py1; ++y) {
        const Frac& rf = rows_[size_t(y - py0)];
        const Pixel* r0 = Row(tex, src[1] + rf.index) + src[0];
        const Pixel* r1 = Row(tex, src[1] + std::min(rf.index + 1, src[3] - 1)) + src[0];
        uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch) + px0;
        for (int i = 0; i < span; ++i) {
            const Frac& cf = cols_[size_t(i)];
            int k1 = std::min(cf.index + 1, src[2] - 1);
            uint32_t top = LerpTexel(LoadTexel(r0 + cf.index), LoadTexel(r0 + k1), cf.f);
            texels_[size_t(i)] =
                rf.f ? LerpTexel(top, LerpTexel(LoadTexel(r1 + cf.index), LoadTexel(r1 + k1), cf.f), rf.f)
                     : top;
        }
        BlendTexels(out, texels_.data(), span, tint, blend);
    }
}

void Raster::AffineQuad(const Texture& tex, const int src[4], Vector2 o, Vector2 ex, Vector2 ey,
                        const Tint& tint, BlendMode blend) {
    double det = double(ex.x) * ey.y - double(ex.y) * ey.x;
    if (std::fabs(det) < 1e-9) return;
    // Picture coordinates (U, V) in 0..1 of a canvas point, and their steps along x and y.
    double dUdx = ey.y / det, dUdy = -ey.x / det, dVdx = -ex.y / det, dVdy = ex.x / det;
    auto uvAt = [&](double x, double y, double& U, double& V) {
        double dx = x - o.x, dy = y - o.y;
        U = dx * dUdx + dy * dUdy;
        V = dx * dVdx + dy * dVdy;
    };
    Vector2 corners[4] = {o, o + ex, o + ex + ey, o + ey};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY, cy0_, cy1_, py0, py1);
    for (int y = py0; y < py1; ++y) {
        double yc = y + 0.5;
        // The centres x with 0 <= U < 1 and 0 <= V < 1 on this row.
        double lo = px0 + 0.5, hi = px1 - 0.5;
        double U0, V0;
        uvAt(0, yc, U0, V0);
        auto limit = [&](double a0, double slope) {
            if (slope == 0) {
                if (a0 < 0 || a0 >= 1) hi = lo - 1;
                return;
            }
            double t0 = -a0 / slope, t1 = (1 - a0) / slope;
            if (slope < 0) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        limit(U0, dUdx);
        limit(V0, dVdx);
        if (hi < lo) continue;
        int i0 = std::max(px0, int(std::ceil(lo - 0.5))), i1 = std::min(px1, int(std::floor(hi - 0.5)) + 1);
        if (i0 >= i1) continue;
        uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch);
        if (texels_.size() < size_t(i1 - i0)) texels_.resize(size_t(i1 - i0));
        double U = U0 + dUdx * (i0 + 0.5), V = V0 + dVdx * (i0 + 0.5);
        for (int i = i0; i < i1; ++i, U += dUdx, V += dVdx) {
            float u = float(src[0] + std::clamp(U, 0.0, 1.0) * src[2]);
            float v = float(src[1] + std::clamp(V, 0.0, 1.0) * src[3]);
            texels_[size_t(i - i0)] = tex.smooth ? Bilinear(tex, src, u, v) : Nearest(tex, src, u, v);
        }
        BlendTexels(out + i0, texels_.data(), i1 - i0, tint, blend);
    }
}

void Raster::DrawTriangles(const Texture* texture, const std::vector<Vertex>& v, const std::vector<int>& idx,
                           BlendMode blend) {
    if (texture && texture->image().empty()) return;
    // A texture of one colour (a white tile, say) draws as solid colour.
    if (Pixel texel; texture && texture->uniform(&texel)) {
        tinted_ = v;
        for (Vertex& x : tinted_) x.color = x.color * ToColor(texel);
        return DrawTriangles(nullptr, tinted_, idx, blend);
    }
    Flush();
    auto at = [&](size_t k, const Vertex*& out) {
        if (idx.empty()) {
            if (k >= v.size()) return false;
            out = &v[k];
            return true;
        }
        if (k >= idx.size() || idx[k] < 0 || size_t(idx[k]) >= v.size()) return false;
        out = &v[size_t(idx[k])];
        return true;
    };
    size_t n = idx.empty() ? v.size() : idx.size();
    for (size_t k = 0; k + 2 < n; k += 3) {
        const Vertex *a, *b, *c;
        if (!at(k, a) || !at(k + 1, b) || !at(k + 2, c)) return;
        Triangle(texture, *a, *b, *c, blend);
    }
}

void Raster::Triangle(const Texture* tex, const Vertex& va, const Vertex& vb, const Vertex& vc,
                      BlendMode blend) {
    const Vertex* p[3] = {&va, &vb, &vc};
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
    };
    double area = cross(p[0]->position, p[1]->position, p[2]->position);
    if (std::fabs(area) < 1e-9) return;
    if (area < 0) std::swap(p[1], p[2]), area = -area;
    // Edge i runs from vertex i+1 to i+2 (opposite vertex i): E = A x + B y + C, positive
    // inside, E / area the weight of vertex i. Written the same way for both triangles sharing
    // an edge, the two values are exact negatives, and the tie rule gives each pixel on a shared
    // edge to exactly one of them (no gaps, no double blending in fans).
    struct Edge {
        double A, B, C;
        bool tie;
        double at(double x, double y) const { return (A * x + B * y) + C; }
        bool in(double x, double y) const {
            double e = at(x, y);
            return e > 0 || (e == 0 && tie);
        }
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const Vector2& s = p[(i + 1) % 3]->position;
        const Vector2& t = p[(i + 2) % 3]->position;
        e[i].A = double(s.y) - double(t.y);
        e[i].B = double(t.x) - double(s.x);
        e[i].C = double(s.x) * double(t.y) - double(s.y) * double(t.x);
        e[i].tie = e[i].A > 0 || (e[i].A == 0 && e[i].B > 0);
    }
    float minX = p[0]->position.x, maxX = minX, minY = p[0]->position.y, maxY = minY;
    for (const Vertex* q : p) {
        minX = std::min(minX, q->position.x), maxX = std::max(maxX, q->position.x);
        minY = std::min(minY, q->position.y), maxY = std::max(maxY, q->position.y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX + 1, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY + 1, cy0_, cy1_, py0, py1);
    if (px0 >= px1 || py0 >= py1) return;

    // An attribute over the triangle is a plane: value = gx * x + gy * y + g0.
    struct Plane {
        double gx = 0, gy = 0, g0 = 0;
        double at(double x, double y) const { return gx * x + gy * y + g0; }
    };
    auto plane = [&](double a0, double a1, double a2) {
        const double a[3] = {a0, a1, a2};
        Plane pl;
        for (int i = 0; i < 3; ++i) {
            pl.gx += a[i] * e[i].A / area;
            pl.gy += a[i] * e[i].B / area;
            pl.g0 += a[i] * e[i].C / area;
        }
        return pl;
    };
    bool uniform = p[0]->color == p[1]->color && p[0]->color == p[2]->color;
    Plane col[4];
    if (!uniform) {
        col[0] = plane(p[0]->color.r, p[1]->color.r, p[2]->color.r);
        col[1] = plane(p[0]->color.g, p[1]->color.g, p[2]->color.g);
        col[2] = plane(p[0]->color.b, p[1]->color.b, p[2]->color.b);
        col[3] = plane(p[0]->color.a, p[1]->color.a, p[2]->color.a);
    }
    int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;
    Plane pu, pv;
    if (tex) {
        pu = plane(double(p[0]->uv.x) * tw, double(p[1]->uv.x) * tw, double(p[2]->uv.x) * tw);
        pv = plane(double(p[0]->uv.y) * th, double(p[1]->uv.y) * th, double(p[2]->uv.y) * th);
    }
    Src solid = SolidSrc(p[0]->color);
    Tint tint = TintOf(p[0]->color);
    const Pixel* texels = tex ? tex->image().pixels.data() : nullptr;

    for (int y = py0; y < py1; ++y) {
        double yc = y + 0.5;
        double lo = px0 + 0.5, hi = px1 - 0.5;
        for (const Edge& ed : e) {
            double k = ed.B * yc + ed.C;
            if (ed.A > 0)
                lo = std::max(lo, -k / ed.A);
            else if (ed.A < 0)
                hi = std::min(hi, -k / ed.A);
            else if (k < 0 || (k == 0 && !ed.tie))
                hi = lo - 2;
        }
        if (hi < lo - 1) continue;
        // The estimate may be a pixel off either way: settle the ends with the exact test.
        auto inside = [&](int i) {
            return e[0].in(i + 0.5, yc) && e[1].in(i + 0.5, yc) && e[2].in(i + 0.5, yc);
        };
        int i0 = std::max(px0, int(std::floor(lo - 0.5)) - 1),
            i1 = std::min(px1, int(std::ceil(hi - 0.5)) + 2);
        while (i0 < i1 && !inside(i0)) ++i0;
        while (i1 > i0 && !inside(i1 - 1)) --i1;
        if (i0 >= i1) continue;
        uint32_t* out = t_.pixels + size_t(y) * size_t(t_.pitch);
        if (!tex && uniform) {
            PutSpan(out + i0, i1 - i0, solid, blend);
            continue;
        }
        if (!tex) {
            for (int i = i0; i < i1; ++i) {
                double x = i + 0.5;
                Color c{float(col[0].at(x, yc)), float(col[1].at(x, yc)), float(col[2].at(x, yc)),
                        float(col[3].at(x, yc))};
                out[i] = Put(out[i], SolidSrc(c), blend);
            }
            continue;
        }
        // Texels in 32.32 fixed point along the span; clamped only when an end leaves the texture.
        constexpr double kOne = 4294967296.0;
        double x0 = i0 + 0.5, x1 = i1 - 0.5;
        double u0 = pu.at(x0, yc), v0 = pv.at(x0, yc), u1 = pu.at(x1, yc), v1 = pv.at(x1, yc);
        bool within = std::min(u0, u1) >= 0 && std::max(u0, u1) < tw - 1e-3 && std::min(v0, v1) >= 0 &&
                      std::max(v0, v1) < th - 1e-3;
        int64_t fu = int64_t(std::floor(u0 * kOne)), fv = int64_t(std::floor(v0 * kOne));
        int64_t du = int64_t(std::llround(pu.gx * kOne)), dv = int64_t(std::llround(pv.gx * kOne));
        if (!uniform) {
            for (int i = i0; i < i1; ++i, fu += du, fv += dv) {
                int64_t tx = std::clamp<int64_t>(fu >> 32, 0, tw - 1),
                        ty = std::clamp<int64_t>(fv >> 32, 0, th - 1);
                uint32_t c = LoadTexel(texels + size_t(ty) * size_t(tw) + size_t(tx));
                double x = i + 0.5;
                Tint t = TintOf({float(col[0].at(x, yc)), float(col[1].at(x, yc)), float(col[2].at(x, yc)),
                                 float(col[3].at(x, yc))});
                out[i] = Put(out[i], Shade(c, t, t.white()), blend);
            }
            continue;
        }
        if (texels_.size() < size_t(i1 - i0)) texels_.resize(size_t(i1 - i0));
        uint32_t* row = texels_.data();
        if (within) {
            for (int i = 0; i < i1 - i0; ++i, fu += du, fv += dv)
                row[i] = LoadTexel(texels + size_t(fv >> 32) * size_t(tw) + size_t(fu >> 32));
        } else {
            for (int i = 0; i < i1 - i0; ++i, fu += du, fv += dv) {
                int64_t tx = std::clamp<int64_t>(fu >> 32, 0, tw - 1),
                        ty = std::clamp<int64_t>(fv >> 32, 0, th - 1);
                row[i] = LoadTexel(texels + size_t(ty) * size_t(tw) + size_t(tx));
            }
        }
        BlendTexels(out + i0, texels_.data(), i1 - i0, tint, blend);
    }
}

}  // namespace eng::soft
