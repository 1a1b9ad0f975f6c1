// Triangles of the software rasterizer: edge functions with a tie rule, so triangles sharing an
// edge cover each pixel once; a one-colour fan around a convex outline (a skeleton's limb) is
// drawn as the one polygon it covers.
#include <algorithm>
#include <cmath>

#include "engine/render/SoftRaster.h"

namespace eng::soft {

namespace {

double Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Puts the edges that bound a row on the left (A > 0) first, then those bounding it on the right
// (A < 0), then the level ones; returns the first two counts.
void Group(Edge* e, size_t n, size_t& left, size_t& right) {
    Edge* mid = std::partition(e, e + n, [](const Edge& x) { return x.A > 0; });
    Edge* end = std::partition(mid, e + n, [](const Edge& x) { return x.A < 0; });
    left = size_t(mid - e);
    right = size_t(end - mid);
}

// The pixels [i0, i1) of row y, within [px0, px1), whose centres are inside every edge (grouped
// as Group leaves them); false when there are none. A division per edge gives the ends, the exact
// test settles them: a left edge's test can only turn true going right, a right edge's only false.
bool RowInside(const Edge* e, size_t left, size_t right, size_t n, int y, int px0, int px1, int& i0,
               int& i1) {
    double yc = y + 0.5;
    double lo = px0 + 0.5, hi = px1 - 0.5;
    const size_t leftEnd = left, rightEnd = left + right;
    for (size_t k = 0; k < leftEnd; ++k) lo = std::max(lo, -(e[k].B * yc + e[k].C) / e[k].A);
    for (size_t k = leftEnd; k < rightEnd; ++k) hi = std::min(hi, -(e[k].B * yc + e[k].C) / e[k].A);
    for (size_t k = rightEnd; k < n; ++k) {
        double c = e[k].B * yc + e[k].C;
        if (c < 0 || (c == 0 && !e[k].tie)) return false;
    }
    if (hi < lo - 1) return false;
    auto inside = [&](int i, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k)
            if (!e[k].in(i + 0.5, yc)) return false;
        return true;
    };
    i0 = std::max(px0, int(std::floor(lo - 0.5)) - 1);
    i1 = std::min(px1, int(std::ceil(hi - 0.5)) + 2);
    while (i0 < i1 && !inside(i0, 0, leftEnd)) ++i0;
    while (i1 > i0 && !inside(i1 - 1, leftEnd, rightEnd)) --i1;
    return i0 < i1;
}

// An attribute over a triangle is a plane: value = gx * x + gy * y + g0.
struct Plane {
    double gx = 0, gy = 0, g0 = 0;
    double at(double x, double y) const { return gx * x + gy * y + g0; }
};

// The plane through the values a[i] at the corners of the triangle whose edge i (opposite
// corner i) is e[i], of twice-area `area`.
Plane PlaneOf(const Edge* e, double area, double a0, double a1, double a2) {
    const double a[3] = {a0, a1, a2};
    Plane pl;
    for (int i = 0; i < 3; ++i) {
        pl.gx += a[i] * e[i].A / area;
        pl.gy += a[i] * e[i].B / area;
        pl.g0 += a[i] * e[i].C / area;
    }
    return pl;
}

// The nearest texels of pixels [i0, i1) of the row at yc into out, texel positions from the
// planes in 32.32 fixed point along the span; clamped only when an end leaves the texture.
void SampleSpan(const Pixel* texels, int tw, int th, const Plane& pu, const Plane& pv, double yc, int i0,
                int i1, uint32_t* out) {
    constexpr double kOne = 4294967296.0;
    double x0 = i0 + 0.5, x1 = i1 - 0.5;
    double u0 = pu.at(x0, yc), v0 = pv.at(x0, yc), u1 = pu.at(x1, yc), v1 = pv.at(x1, yc);
    bool within = std::min(u0, u1) >= 0 && std::max(u0, u1) < tw - 1e-3 && std::min(v0, v1) >= 0 &&
                  std::max(v0, v1) < th - 1e-3;
    int64_t fu = int64_t(std::floor(u0 * kOne)), fv = int64_t(std::floor(v0 * kOne));
    int64_t du = int64_t(std::llround(pu.gx * kOne)), dv = int64_t(std::llround(pv.gx * kOne));
    if (within) {
        for (int i = 0; i < i1 - i0; ++i, fu += du, fv += dv)
            out[i] = LoadTexel(texels + size_t(fv >> 32) * size_t(tw) + size_t(fu >> 32));
    } else {
        for (int i = 0; i < i1 - i0; ++i, fu += du, fv += dv) {
            int64_t tx = std::clamp<int64_t>(fu >> 32, 0, tw - 1),
                    ty = std::clamp<int64_t>(fv >> 32, 0, th - 1);
            out[i] = LoadTexel(texels + size_t(ty) * size_t(tw) + size_t(tx));
        }
    }
}

}  // namespace

void Raster::DrawTriangles(const Texture* texture, const std::vector<Vertex>& v, const std::vector<int>& idx,
                           BlendMode blend) {
    if (texture && texture->image().empty()) return;
    if (pass_ == Pass::Prepare) {
        if (texture) texture->uniform();  // worked out before threads replaying the frame read it
        return;
    }
    // A texture of one colour (a white tile, say) draws as solid colour.
    if (Pixel texel; texture && texture->uniform(&texel)) {
        tinted_ = v;
        for (Vertex& x : tinted_) x.color = x.color * ToColor(texel);
        return DrawTriangles(nullptr, tinted_, idx, blend);
    }
    Flush();
    // A batch of fans (a skeleton's ink and fill shapes): each run of triangles around one centre
    // that makes a convex outline is drawn as its polygon, the rest triangle by triangle, in order.
    if (!texture && !idx.empty() && idx.size() % 3 == 0) {
        for (size_t k = 0; k < idx.size();) {
            size_t end = k + 3;
            while (end < idx.size() && idx[end] == idx[k]) end += 3;
            if (!ConvexFan(v, idx.data() + k, end - k, blend))
                for (size_t t = k; t < end; t += 3) {
                    const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
                    const auto n = int(v.size());
                    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
                    Triangle(nullptr, v[size_t(a)], v[size_t(b)], v[size_t(c)], blend);
                }
            k = end;
        }
        return;
    }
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
    for (size_t k = 0; k + 2 < n;) {
        const Vertex *a, *b, *c, *d;
        if (!at(k, a) || !at(k + 1, b) || !at(k + 2, c)) return;
        // Two triangles (a, b, c), (a, c, d): a sprite's quad, drawn in one pass when it can be.
        if (texture && !idx.empty() && k + 5 < n && idx[k + 3] == idx[k] && idx[k + 4] == idx[k + 2] &&
            at(k + 5, d) && TexturedQuad(*texture, *a, *b, *c, *d, blend)) {
            k += 6;
            continue;
        }
        Triangle(texture, *a, *b, *c, blend);
        k += 3;
    }
}

bool Raster::TexturedQuad(const Texture& tex, const Vertex& a, const Vertex& b, const Vertex& c,
                          const Vertex& d, BlendMode blend) {
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    // Convex, every corner turning the same way: the polygon covers exactly the pixels of the two
    // triangles, whose outer edges it shares and whose diagonal gives each pixel to one of them.
    const Vector2* p[4] = {&a.position, &b.position, &c.position, &d.position};
    double turn[4];
    for (int i = 0; i < 4; ++i) turn[i] = Cross(*p[i], *p[(i + 1) % 4], *p[(i + 2) % 4]);
    for (double t : turn)
        if (std::fabs(t) < 1e-9 || (t > 0) != (turn[0] > 0)) return false;
    double area = Cross(*p[0], *p[1], *p[2]);
    const Vertex* tri[3] = {&a, &b, &c};
    if (area < 0) std::swap(tri[1], tri[2]), area = -area;
    Edge e[3];
    for (int i = 0; i < 3; ++i) e[i] = Edge(tri[(i + 1) % 3]->position, tri[(i + 2) % 3]->position);
    const int tw = tex.width(), th = tex.height();
    Plane pu =
        PlaneOf(e, area, double(tri[0]->uv.x) * tw, double(tri[1]->uv.x) * tw, double(tri[2]->uv.x) * tw);
    Plane pv =
        PlaneOf(e, area, double(tri[0]->uv.y) * th, double(tri[1]->uv.y) * th, double(tri[2]->uv.y) * th);
    // One texture mapping for both halves: d's texel as (a, b, c) place it, to a thousandth.
    constexpr double kSame = 1e-3;
    if (std::fabs(pu.at(d.position.x, d.position.y) - double(d.uv.x) * tw) > kSame ||
        std::fabs(pv.at(d.position.x, d.position.y) - double(d.uv.y) * th) > kSame)
        return false;

    Edge quad[4];
    const bool ccw = turn[0] > 0;
    float minX = p[0]->x, maxX = minX, minY = p[0]->y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        quad[i] = ccw ? Edge(*p[i], *p[(i + 1) % 4]) : Edge(*p[(i + 1) % 4], *p[i]);
        minX = std::min(minX, p[i]->x), maxX = std::max(maxX, p[i]->x);
        minY = std::min(minY, p[i]->y), maxY = std::max(maxY, p[i]->y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX + 1, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY + 1, cy0_, cy1_, py0, py1);
    if (px0 >= px1 || py0 >= py1) return true;
    size_t left, right;
    Group(quad, 4, left, right);
    const Tint tint = TintOf(a.color);
    const Pixel* texels = tex.image().pixels.data();
    for (int y = py0; y < py1; ++y) {
        int i0, i1;
        if (!RowInside(quad, left, right, 4, y, px0, px1, i0, i1)) continue;
        if (texels_.size() < size_t(i1 - i0)) texels_.resize(size_t(i1 - i0));
        SampleSpan(texels, tw, th, pu, pv, y + 0.5, i0, i1, texels_.data());
        BlendTexels(t_.pixels + size_t(y) * size_t(t_.pitch) + i0, texels_.data(), i1 - i0, tint, blend);
    }
    return true;
}

void Raster::Triangle(const Texture* tex, const Vertex& va, const Vertex& vb, const Vertex& vc,
                      BlendMode blend) {
    const Vertex* p[3] = {&va, &vb, &vc};
    double area = Cross(p[0]->position, p[1]->position, p[2]->position);
    if (std::fabs(area) < 1e-9) return;
    if (area < 0) std::swap(p[1], p[2]), area = -area;
    // Edge i runs from vertex i+1 to i+2 (opposite vertex i); E / area is vertex i's weight.
    Edge e[3];
    for (int i = 0; i < 3; ++i) e[i] = Edge(p[(i + 1) % 3]->position, p[(i + 2) % 3]->position);
    float minX = p[0]->position.x, maxX = minX, minY = p[0]->position.y, maxY = minY;
    for (const Vertex* q : p) {
        minX = std::min(minX, q->position.x), maxX = std::max(maxX, q->position.x);
        minY = std::min(minY, q->position.y), maxY = std::max(maxY, q->position.y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX + 1, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY + 1, cy0_, cy1_, py0, py1);
    if (px0 >= px1 || py0 >= py1) return;

    auto plane = [&](double a0, double a1, double a2) { return PlaneOf(e, area, a0, a1, a2); };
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

    Edge grouped[3] = {e[0], e[1], e[2]};
    size_t left, right;
    Group(grouped, 3, left, right);
    for (int y = py0; y < py1; ++y) {
        double yc = y + 0.5;
        int i0, i1;
        if (!RowInside(grouped, left, right, 3, y, px0, px1, i0, i1)) continue;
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
        if (!uniform) {
            constexpr double kOne = 4294967296.0;
            int64_t fu = int64_t(std::floor(pu.at(i0 + 0.5, yc) * kOne)),
                    fv = int64_t(std::floor(pv.at(i0 + 0.5, yc) * kOne));
            int64_t du = int64_t(std::llround(pu.gx * kOne)), dv = int64_t(std::llround(pv.gx * kOne));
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
        SampleSpan(texels, tw, th, pu, pv, yc, i0, i1, texels_.data());
        BlendTexels(out + i0, texels_.data(), i1 - i0, tint, blend);
    }
}

bool Raster::ConvexFan(const std::vector<Vertex>& v, const int* idx, size_t count, BlendMode blend) {
    size_t m = count / 3;
    if (m < 2 || count % 3 != 0 || m > 256) return false;
    for (size_t i = 0; i < count; ++i)
        if (idx[i] < 0 || size_t(idx[i]) >= v.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (!(v[size_t(idx[i])].color == v[size_t(idx[0])].color)) return false;
    // Triangles (c, a_k, b_k) with b_k = a_(k+1): the outline a_0 .. a_(m-1), closed when the
    // last one ends where the first began, otherwise the centre and b_(m-1) join it.
    for (size_t k = 0; k < m; ++k) {
        if (idx[3 * k] != idx[0]) return false;
        if (k > 0 && idx[3 * k + 1] != idx[3 * k - 1]) return false;
    }
    bool closed = v[size_t(idx[3 * m - 1])].position == v[size_t(idx[1])].position;
    outline_.clear();
    if (!closed) outline_.push_back(v[size_t(idx[0])].position);
    for (size_t k = 0; k < m; ++k) outline_.push_back(v[size_t(idx[3 * k + 1])].position);
    if (!closed) outline_.push_back(v[size_t(idx[3 * m - 1])].position);
    // Every triangle turning the same way and the outline convex, turning once around (a fan
    // that overlaps itself turns further): then the triangles cover exactly the polygon.
    const Vector2& c = v[size_t(idx[0])].position;
    double sign = 0;
    for (size_t k = 0; k < m; ++k) {
        double a = Cross(c, v[size_t(idx[3 * k + 1])].position, v[size_t(idx[3 * k + 2])].position);
        if (a == 0 || (sign != 0 && (a > 0) != (sign > 0))) return false;
        sign = a;
    }
    size_t n = outline_.size();
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 &p0 = outline_[i], &p1 = outline_[(i + 1) % n], &p2 = outline_[(i + 2) % n];
        if (p0 == p1) return false;  // a corner twice: not a plain outline
        double turn = Cross(p0, p1, p2);
        double dot =
            (double(p1.x) - p0.x) * (double(p2.x) - p1.x) + (double(p1.y) - p0.y) * (double(p2.y) - p1.y);
        if ((turn != 0 && (turn > 0) != (sign > 0)) || (turn == 0 && dot <= 0)) return false;
        turning += std::atan2(turn, dot);
    }
    constexpr double kTwoPi = 6.283185307179586;
    if (std::fabs(std::fabs(turning) - kTwoPi) > 1e-3) return false;
    if (sign < 0) std::reverse(outline_.begin(), outline_.end());

    edges_.clear();
    float minX = outline_[0].x, maxX = minX, minY = outline_[0].y, maxY = minY;
    for (size_t i = 0; i < n; ++i) {
        edges_.push_back(Edge(outline_[i], outline_[(i + 1) % n]));
        minX = std::min(minX, outline_[i].x), maxX = std::max(maxX, outline_[i].x);
        minY = std::min(minY, outline_[i].y), maxY = std::max(maxY, outline_[i].y);
    }
    int px0, px1, py0, py1;
    PixelRange(minX, maxX - minX + 1, cx0_, cx1_, px0, px1);
    PixelRange(minY, maxY - minY + 1, cy0_, cy1_, py0, py1);
    Src solid = SolidSrc(v[size_t(idx[0])].color);
    // A row of a convex outline is bounded by the edges beside it: the others' lines pass outside
    // it there, so only edges within a pixel of the row (and level ones) are tested.
    for (int y = py0; y < py1; ++y) {
        const double yc = y + 0.5;
        rowEdges_.clear();
        for (size_t i = 0; i < n; ++i) {
            const Vector2 &a = outline_[i], &b = outline_[(i + 1) % n];
            if (edges_[i].A == 0 || (std::min(a.y, b.y) - 1 <= yc && yc <= std::max(a.y, b.y) + 1))
                rowEdges_.push_back(edges_[i]);
        }
        size_t left, right;
        Group(rowEdges_.data(), rowEdges_.size(), left, right);
        int i0, i1;
        if (!RowInside(rowEdges_.data(), left, right, rowEdges_.size(), y, px0, px1, i0, i1)) continue;
        PutSpan(t_.pixels + size_t(y) * size_t(t_.pitch) + i0, i1 - i0, solid, blend);
    }
    return true;
}

}  // namespace eng::soft
