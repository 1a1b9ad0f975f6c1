// Image drawing: simple, sliced and the three fills.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/EnumField.h"

namespace eng::ui {

// Draws a sprite, or a plain tinted rect when there is none, in one of several modes. Draw settles
// the tint, greying and pixel box first and then branches: sliced images go to DrawSliced, filled
// ones to DrawFilled, which passes radial fills to DrawRadial, and the rest become a single quad.
// Sliced and filled drawing work from the unrotated bounds; rotation and flipX reach only the
// plain quad.
KORVANE_COMPONENT_AS(eng::ui::Image, "Image");

namespace {
Rect FitAspect(const Rect& box, Vector2 spriteSize) {
    // Keeps the divisions below from meeting a zero size.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.width <= 0 || box.height <= 0) return box;
    float sa = spriteSize.x / spriteSize.y, ba = box.width / box.height;
    // A sprite wider in proportion than the box is limited by width: 200x100 in a 100x100 box
    // becomes 100x50, moved down by 25 to stay centred.
    if (sa > ba) {
        float h = box.width / sa;
        return {box.x, box.y + (box.height - h) / 2, box.width, h};
    }
    float w = box.height * sa;
    return {box.x + (box.width - w) / 2, box.y, w, box.height};
}

Color Greyed(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}
}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform()->SetSizeDelta(sprite->pixelSize());
}

void Image::Draw(const DrawState& s) {
    if (!s.renderer) return;
    Color tint = DrawColor(s.alpha);
    if (tint.a <= 0.001f) return;
    PixelBox box = PixelBoxOf(*rectTransform());
    if (box.size.x < 0.01f || box.size.y < 0.01f) return;
    // A local handle, so greying swaps the sprite for this draw and leaves the field alone.
    SpritePtr sp = sprite;
    if (grey) {
        // The tint too: a coloured card or button reads as switched off, not as a paler colour.
        if (sp) sp = sp->Grey();
        tint = Greyed(tint);
    }
    Renderer& r = *s.renderer;
    Rect bounds = box.bounds();
    // A sliced image without a sprite or borders falls through to the plain quad.
    if (type == Type::Sliced && sp && sp->border.any()) {
        // Whole pixels for the rect and the corners, so the nine pieces meet without seams.
        float x0 = std::round(bounds.x), y0 = std::round(bounds.y);
        Rect snapped{x0, y0, std::round(bounds.xMax()) - x0, std::round(bounds.yMax()) - y0};
        float k = s.canvasScale * pixelsPerUnitMultiplier;
        float edge = sp->border.left > 0 ? sp->border.left
                                         : std::max({sp->border.top, sp->border.right, sp->border.bottom});
        // Adjusts the scale so the chosen border covers whole pixels: border 10 at scale 0.67 is
        // 6.7, rounded to 7, so k becomes 0.7. A border that would round to 0 keeps the original
        // scale.
        if (edge > 0 && std::round(edge * k) > 0) k = std::round(edge * k) / edge;
        DrawSliced(r, *sp, snapped, tint, k, fillCenter);
        return;
    }
    if (preserveAspect && sp) bounds = FitAspect(bounds, sp->pixelSize());
    if (type == Type::Filled) {
        DrawFilled(s, sp.get(), bounds, tint);
        return;
    }
    Quad q;
    if (sp) {
        q.texture = sp->texture.get();
        q.src = sp->rect;
    }
    q.center = bounds.center();
    q.size = {bounds.width, bounds.height};
    q.rotation = box.rotation;
    q.flipX = flipX;
    q.tint = tint;
    r.DrawQuad(q);
}

void Image::DrawFilled(const DrawState& s, const Sprite* sp, const Rect& box, Color tint) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(s, sp, box, tint);
        return;
    }
    Rect dest = box;
    // Source and destination are cut by the same fraction, so the fill uncovers the sprite instead
    // of squeezing it. At 0.25, a box 200 wide shows 50 pixels and the matching quarter of the
    // sprite.
    Rect src = sp ? sp->rect : Rect{};
    if (fillMethod == FillMethod::Horizontal) {
        dest.width = box.width * f;
        src.width *= f;
        // Origin 1 holds the right edge still, so both rects shift by the part cut off; other
        // values grow from the left.
        if (fillOrigin == 1) {
            dest.x = box.xMax() - dest.width;
            if (sp) src.x = sp->rect.xMax() - src.width;
        }
    } else {
        dest.height = box.height * f;
        src.height *= f;
        if (fillOrigin == 0) {  // from the bottom: pixel y grows downwards
            dest.y = box.yMax() - dest.height;
            if (sp) src.y = sp->rect.yMax() - src.height;
        }
    }
    Quad q;
    if (sp) {
        q.texture = sp->texture.get();
        q.src = src;
    }
    q.center = dest.center();
    q.size = {dest.width, dest.height};
    q.tint = tint;
    s.renderer->DrawQuad(q);
}

void Image::DrawRadial(const DrawState& s, const Sprite* sp, const Rect& box, Color tint) {
    float f = Mathf::Clamp01(fillAmount);
    const float kTwoPi = 2 * Mathf::PI;
    Vector2 c = box.center();
    float hw = box.width / 2, hh = box.height / 2;
    // Start directions in pixel space (y down): bottom, right, top, left.
    static const Vector2 kStart[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // The double remainder wraps any origin into the table, negative ones too: -1 gives 3 and 5
    // gives 1.
    Vector2 start = kStart[((fillOrigin % 4) + 4) % 4];
    float sign = fillClockwise ? 1.f : -1.f;
    // Clockwise on screen is a positive angle in y-down coordinates.
    auto angleOf = [&](Vector2 d) {
        // The cross and dot products with the start direction give a signed angle. The sign turns
        // it to the fill direction, and negative results move up by a full turn, so angles grow
        // from 0 along the sweep.
        float a = std::atan2(start.x * d.y - start.y * d.x, start.x * d.x + start.y * d.y) * sign;
        return a < 0 ? a + kTwoPi : a;
    };
    auto edgePoint = [&](float a) {
        float th = a * sign;
        Vector2 d{start.x * std::cos(th) - start.y * std::sin(th),
                  start.x * std::sin(th) + start.y * std::cos(th)};
        // Distance along the ray to the vertical and horizontal sides; the nearer one is the box
        // edge. The huge value rules out a side that the ray runs parallel to.
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        float t = std::min(tx, ty);
        return c + d * t;
    };
    float end = f * kTwoPi;
    std::vector<std::pair<float, Vector2>> pts;
    pts.push_back({0, edgePoint(0)});
    Vector2 corners[4] = {{box.x, box.y}, {box.xMax(), box.y}, {box.xMax(), box.yMax()}, {box.x, box.yMax()}};
    for (Vector2 k : corners) {
        float a = angleOf(k - c);
        // Corners inside the sweep become outline points, as a straight line between edge points
        // would cut them off. A quarter fill of a square from the bottom, clockwise, passes one
        // corner at an eighth of a turn and so makes two triangles.
        if (a > 0 && a < end) pts.push_back({a, k});
    }
    pts.push_back({end, edgePoint(end)});
    // Corners were added in box order; the triangles below need neighbours in sweep order.
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const Texture* tex = sp ? sp->texture.get() : nullptr;
    auto vert = [&](Vector2 p) {
        Vertex v;
        v.position = p;
        v.color = tint;
        if (sp && tex) {
            // The place within the box is mapped to the same place in the sprite's rect, then
            // divided by the texture size. Half way across a rect at x 64 and 32 wide, in a
            // texture 128 wide, gives 80 / 128, or 0.625.
            float u = box.width > 0 ? (p.x - box.x) / box.width : 0,
                  w = box.height > 0 ? (p.y - box.y) / box.height : 0;
            v.uv = {(sp->rect.x + u * sp->rect.width) / tex->width(),
                    (sp->rect.y + w * sp->rect.height) / tex->height()};
        }
        return v;
    };
    std::vector<Vertex> verts;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Each triangle repeats the centre, since the vertices are passed with an empty index
        // list.
        verts.push_back(vert(c));
        verts.push_back(vert(pts[i].second));
        verts.push_back(vert(pts[i + 1].second));
    }
    if (!verts.empty()) s.renderer->DrawGeometry(tex, verts, {});
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("sprite", sprite);
    // These names are matched by position, so their order must stay that of the enum values.
    EnumField(ar, "imageType", type, {"Simple", "Sliced", "Filled"});
    EnumField(ar, "fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
    ar("fillOrigin", fillOrigin)("fillAmount", fillAmount)("fillClockwise", fillClockwise)("fillCenter",
                                                                                           fillCenter);
    ar("preserveAspect", preserveAspect)("grey", grey)("flipX", flipX)("pixelsPerUnitMultiplier",
                                                                       pixelsPerUnitMultiplier);
}

}  // namespace eng::ui
