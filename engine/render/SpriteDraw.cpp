// Sprite placement, 9-slicing and tiling.
#include "engine/render/SpriteDraw.h"

#include <cmath>

namespace eng {

Quad SpriteQuad(const Sprite& s, Vector2 pivotScreen, Vector2 size, bool flipX, bool flipY) {
    Quad q;
    q.texture = s.texture.get();
    q.src = s.rect;
    // A pivot 5 pixels up a region 20 high is 0.25 here; the quad takes 0.75, counted from the
    // top, or 0.25 when flipped vertically.
    Vector2 np = s.normalizedPivot();
    // Sprite pivots count up from the bottom; quads count down from the top.
    q.pivot = {flipX ? 1 - np.x : np.x, flipY ? np.y : 1 - np.y};
    q.center = pivotScreen;
    q.size = size;
    q.flipX = flipX;
    q.flipY = flipY;
    return q;
}

void DrawSliced(Renderer& r, const Sprite& s, const Rect& dest, Color tint, float borderScale, bool fillCenter,
                BlendMode blend) {
    if (!s.texture || dest.width <= 0 || dest.height <= 0) return;
    const SpriteBorder& b = s.border;
    float l = b.left * borderScale, rt = b.right * borderScale, t = b.top * borderScale, bt = b.bottom * borderScale;
    // Borders of 10 and 30 on a dest 20 wide give k = 0.5, so 5 and 15, leaving the middle column
    // no width. Each axis shrinks on its own, so corners can change proportion.
    if (l + rt > dest.width && l + rt > 0) {
        float k = dest.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (t + bt > dest.height && t + bt > 0) {
        float k = dest.height / (t + bt);
        t *= k;
        bt *= k;
    }
    const Rect& sr = s.rect;
    // Four cuts per axis bound three columns and three rows. The source cuts use the plain borders
    // and the dest cuts the scaled ones, so scaling or shrinking changes the size on screen, not
    // the texels shown.
    float sx[4] = {sr.x, sr.x + b.left, sr.xMax() - b.right, sr.xMax()};
    float sy[4] = {sr.y, sr.y + b.top, sr.yMax() - b.bottom, sr.yMax()};
    float dx[4] = {dest.x, dest.x + l, dest.xMax() - rt, dest.xMax()};
    float dy[4] = {dest.y, dest.y + t, dest.yMax() - bt, dest.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            float sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            float dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // A zero border leaves its cells without area. With no borders at all only the centre
            // cell remains, stretched over the whole dest.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            Quad q;
            q.texture = s.texture.get();
            q.src = {sx[i], sy[j], sw, sh};
            // With a zero pivot, center is the cell's top-left corner.
            q.pivot = {0, 0};
            q.center = {dx[i], dy[j]};
            q.size = {dw, dh};
            q.tint = tint;
            q.blend = blend;
            r.DrawQuad(q);
        }
    }
}

QuadCorners CornersOf(const Quad& q) {
    // Screen y runs down, so the angle is negated to make a positive rotation turn
    // counter-clockwise as seen.
    float rad = -q.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const Vector2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    QuadCorners c;
    for (int i = 0; i < 4; ++i) {
        // Corner i of the picture; a flip moves it to the mirrored place in the rect.
        float ux = q.flipX ? 1 - unit[i].x : unit[i].x, uy = q.flipY ? 1 - unit[i].y : unit[i].y;
        Vector2 l{(ux - q.pivot.x) * q.size.x, (uy - q.pivot.y) * q.size.y};
        c.p[i] = {q.center.x + l.x * cs - l.y * sn, q.center.y + l.x * sn + l.y * cs};
    }
    return c;
}

void DrawTiled(Renderer& r, const Sprite& s, const QuadCorners& c, Vector2 scale, Vector2 offset, Color tint,
               BlendMode blend) {
    if (!s.texture || s.rect.width <= 0 || s.rect.height <= 0) return;
    float sxs = std::fabs(scale.x), sys = std::fabs(scale.y);
    // Both values are divisors below, so a scale close to zero draws nothing.
    if (sxs < 1e-4f || sys < 1e-4f) return;
    // Many repeats of a tiny tile would be thousands of triangles: cap the work per sprite.
    if (sxs * sys > 4096) return;
    float tw = float(s.texture->width()), th = float(s.texture->height());
    // The top and left sides as vectors: at() reaches any point of a rotated or flipped quad by
    // fractions along them. p[2] is not read, so the corners must form a parallelogram, as those
    // from CornersOf do.
    Vector2 ex = c.p[1] - c.p[0], ey = c.p[3] - c.p[0];
    auto at = [&](float u, float v) { return c.p[0] + ex * u + ey * v; };
    // u runs left to right; v runs top to bottom while offset.y counts upwards.
    float u0 = offset.x, u1 = offset.x + sxs;
    float v0 = -offset.y, v1 = -offset.y + sys;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    // Cuts the range at whole numbers so that no piece crosses a tile edge. With offset.x 0.25 and
    // scale.x 2, u runs from 0.25 to 2.25 and gives pieces 0.25 to 1, 1 to 2 and 2 to 2.25.
    for (float cu = std::floor(u0); cu < u1; cu += 1) {
        float a0 = std::max(u0, cu), a1 = std::min(u1, cu + 1);
        if (a1 <= a0) continue;
        for (float cv = std::floor(v0); cv < v1; cv += 1) {
            float b0 = std::max(v0, cv), b1 = std::min(v1, cv + 1);
            if (b1 <= b0) continue;
            // Where the piece lies on the quad, as fractions of its sides; in that example the
            // first piece spans 0 to 0.375.
            float s0 = (a0 - u0) / sxs, s1 = (a1 - u0) / sxs, t0 = (b0 - v0) / sys, t1 = (b1 - v0) / sys;
            // Maps a place within one tile to the sprite's region of the texture, so a region of a
            // larger texture repeats by itself.
            auto tu = [&](float f) { return (s.rect.x + f * s.rect.width) / tw; };
            auto tv = [&](float f) { return (s.rect.y + f * s.rect.height) / th; };
            int base = int(verts.size());
            verts.push_back({at(s0, t0), tint, {tu(a0 - cu), tv(b0 - cv)}});
            verts.push_back({at(s1, t0), tint, {tu(a1 - cu), tv(b0 - cv)}});
            verts.push_back({at(s1, t1), tint, {tu(a1 - cu), tv(b1 - cv)}});
            verts.push_back({at(s0, t1), tint, {tu(a0 - cu), tv(b1 - cv)}});
            // Corners a, b, c, d become (a, b, c), (a, c, d), the index pattern
            // Raster::DrawTriangles looks for to draw both triangles in one pass.
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
    }
    r.DrawGeometry(s.texture.get(), verts, idx, blend);
}

}  // namespace eng
