// Sprite placement: the sprite's local corners go through the full transform (so parent scale,
// mirroring and rotation all apply), then become one screen quad, or tiles when the material
// scrolls or repeats its texture.
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace eng {

void Material::Serialize(Archive& ar) {
    ar("color", color);
    ar("mainTextureScale", mainTextureScale);
    ar("mainTextureOffset", mainTextureOffset);
    ar("grey", grey);
}

Vector2 SpriteRenderer::size() const {
    if (!sprite) return {};
    Vector3 s = transform()->lossyScale();
    Vector2 w = sprite->worldSize();
    return {w.x * std::fabs(s.x), w.y * std::fabs(s.y)};
}

void SpriteRenderer::Draw(Renderer& r, const CameraView& view) {
    if (!sprite || !sprite->texture) return;
    const Sprite& spr = material_.grey ? *sprite->Grey() : *sprite;
    Color tint = color * material_.color;
    if (tint.a <= 0) return;
    // Local corners in world units, pivot at the origin, picture top-left first.
    float ppu = spr.pixelsPerUnit;
    float x0 = -spr.pivot.x / ppu, x1 = (spr.rect.width - spr.pivot.x) / ppu;
    float y0 = -spr.pivot.y / ppu, y1 = (spr.rect.height - spr.pivot.y) / ppu;
    if (flipX) std::swap(x0, x1);
    if (flipY) std::swap(y0, y1);
    const Transform* t = transform();
    QuadCorners c;
    const Vector2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) c.p[i] = view.WorldToPixel(t->TransformPoint(Vector3(local[i])));
    BlendMode blend = additive ? BlendMode::Additive : BlendMode::Normal;

    if (material_.tiles()) {
        DrawTiled(r, spr, c, material_.mainTextureScale, material_.mainTextureOffset, tint, blend);
        return;
    }
    Vector2 ex = c.p[1] - c.p[0], ey = c.p[3] - c.p[0];
    float w = ex.magnitude(), h = ey.magnitude();
    if (w <= 0 || h <= 0) return;
    // A mirrored frame (negative determinant on screen) is a horizontal flip of the picture.
    bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    Quad q;
    q.texture = spr.texture.get();
    q.src = spr.rect;
    q.size = {w, h};
    q.pivot = {0, 0};
    q.tint = tint;
    q.blend = blend;
    Vector2 xdir = ex / w;
    if (mirrored) {
        // Draw from the top-right corner with the picture flipped.
        q.flipX = true;
        q.center = c.p[1];
        xdir = -xdir;
    } else {
        q.center = c.p[0];
    }
    q.rotation = -std::atan2(xdir.y, xdir.x) * Mathf::Rad2Deg;
    // Rotating about the top-left corner keeps the other corners where the transform put them.
    r.DrawQuad(q);
}

void SpriteRenderer::Serialize(Archive& ar) {
    ar("sprite", sprite);
    ar("color", color);
    ar("flipX", flipX);
    ar("flipY", flipY);
    ar("sortingLayerName", sortingLayerName);
    ar("sortingOrder", sortingOrder);
    ar("additive", additive);
    ar("material", material_);
}

KORVANE_COMPONENT_AS(eng::SpriteRenderer, "SpriteRenderer");

}  // namespace eng
