// Skeleton triangles: convex outlines fanned from their centre, sprites as two triangles, and the
// skin's ink and rim edges (grown shapes for limbs and discs, offset copies for sprites).
#include "engine/anim/SkeletonDraw.h"

#include <cmath>

#include "engine/render/SpriteCache.h"

namespace eng::anim {

namespace {

// Turns each shown attachment into coloured triangles. Shapes are built in attachment space,
// placed in bone space, carried to skeleton space by the bone's world matrix and finally mapped to
// the screen by the caller's function, so world transforms must be up to date first. DrawSkeleton
// gathers vertices and indices into one reused batch and flushes it whenever the texture may
// change. Layering rests purely on submission order: the rim of the whole figure, then for each
// slot its ink followed by its fill.
constexpr int kArcSegments = 10;        // per half circle: smooth enough at fighter sizes
constexpr float kMinInkedDisc = 0.05f;  // smaller discs (eyes, pupils) get no edge
constexpr float kOpaque = 0.99f;        // translucent parts (auras, glows) get no edge

// Attachment space -> bone space (offset, rotation, scale of the attachment).
Vector2 Place(const AttachmentData& a, Vector2 p) {
    // Scale comes first, then rotation, then offset. With x=2, y=0, rotation 90 and scaleX 2, the
    // point (1, 0) becomes (2, 0), then (0, 2), then (2, 2).
    float r = a.rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    p = {p.x * a.scaleX, p.y * a.scaleY};
    return {a.x + cs * p.x - sn * p.y, a.y + sn * p.x + cs * p.y};
}

// Emits segments + 1 points, both end angles included.
void Arc(std::vector<Vector2>& out, Vector2 c, float radius, float fromDeg, float toDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float t = (fromDeg + (toDeg - fromDeg) * i / segments) * Mathf::Deg2Rad;
        out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
}

// The shape grown by `grow` on every side (capsules and discs only).
AttachmentData Grown(const AttachmentData& a, float grow) {
    AttachmentData g = a;
    // Width is a diameter, so it grows on both sides: 0.2 grown by 0.05 gives 0.3, while a disc's
    // radius grows just once. The growth happens before placement, so attachment and bone scale
    // stretch the edge too.
    if (a.type == AttachmentType::Capsule) g.width += 2 * grow;
    if (a.type == AttachmentType::Disc) g.radius += grow;
    return g;
}

// Appends a convex outline as a fan (centre first) to one untextured batch.
void AppendFan(std::vector<Vertex>& verts, std::vector<int>& indices, const std::vector<Vector2>& outline,
               const Bone& bone, const SkeletonToScreen& toScreen, Color c) {
    // The average of the points lies inside a convex outline, so the fan covers it without folding
    // over. The outline must not be empty, since its size is the divisor.
    Vector2 centre{};
    for (auto p : outline) centre += p;
    centre = centre / static_cast<float>(outline.size());
    // Indices are offset by the vertices already present, which lets several shapes share a batch.
    int base = static_cast<int>(verts.size());
    verts.push_back({toScreen(bone.LocalToWorld(centre)), c, {}});
    for (auto p : outline) verts.push_back({toScreen(bone.LocalToWorld(p)), c, {}});
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        // The modulo joins the last point back to the first and closes the fan.
        indices.push_back(base + 1 + (i + 1) % n);
    }
}

struct RegionQuad {
    SpritePtr sprite;
    std::vector<Vector2> corners;  // bone space, from bottom-left, counter-clockwise
};

// Returns false when the sprite or its texture is missing, and corners are then not filled in.
bool RegionOf(const AttachmentData& a, RegionQuad& q) {
    q.sprite = LoadSprite(a.sprite);
    if (!q.sprite || !q.sprite->texture) return false;
    Vector2 size{a.width > 0 ? a.width : q.sprite->worldSize().x,
                 a.height > 0 ? a.height : q.sprite->worldSize().y};
    // Shift so the sprite's pivot lands on the attachment's position.
    Vector2 np = q.sprite->normalizedPivot();
    q.corners = AttachmentOutline(a, size);
    // Subtracting the placed origin cancels the attachment's offset and leaves only the scaled,
    // rotated shift. A pivot of (0.5, 0) on a sprite 2 high shifts it by (0, 1) before placement,
    // so its bottom centre sits on the attachment position.
    Vector2 shift = Place(a, {(0.5f - np.x) * size.x, (0.5f - np.y) * size.y}) - Place(a, {0, 0});
    for (auto& p : q.corners) p += shift;
    return true;
}

// Appends the region's quad moved by `offset` (bone space) to a batch of its texture.
void AppendQuad(std::vector<Vertex>& verts, std::vector<int>& indices, const RegionQuad& q, const Bone& bone,
                const SkeletonToScreen& toScreen, Color c, Vector2 offset) {
    const Texture& tex = *q.sprite->texture;
    const Rect& rc = q.sprite->rect;
    const float fx[4] = {0, 1, 1, 0}, fy[4] = {0, 0, 1, 1};
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < 4; ++i) {
        Vector2 p = toScreen(bone.LocalToWorld(q.corners[i] + offset));
        // The 1 - fy flips v: the bottom corners take the far end of the rect, rc.y + rc.height.
        Vector2 uv{(rc.x + fx[i] * rc.width) / tex.width(), (rc.y + (1 - fy[i]) * rc.height) / tex.height()};
        verts.push_back({p, c, uv});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// A sprite's edge: copies in eight directions, `width` away, in the edge colour.
void AppendRegionEdge(std::vector<Vertex>& verts, std::vector<int>& indices, const RegionQuad& q,
                      const Bone& bone, const SkeletonToScreen& toScreen, Color c, float width) {
    for (int i = 0; i < 8; ++i) {
        float t = i * 45.f * Mathf::Deg2Rad;
        // The offset is in bone space, so the bone's rotation and scale act on the edge width as
        // well.
        AppendQuad(verts, indices, q, bone, toScreen, c, {width * std::cos(t), width * std::sin(t)});
    }
}

bool Edged(const AttachmentData& a, Color c) {
    // The colour passed in is the combined one, so a figure faded through its tint loses its edges
    // too.
    if (c.a < kOpaque) return false;
    return a.type != AttachmentType::Disc || a.radius >= kMinInkedDisc;
}

}  // namespace

std::vector<Vector2> AttachmentOutline(const AttachmentData& a, Vector2 regionSize) {
    std::vector<Vector2> local;
    switch (a.type) {
        case AttachmentType::Capsule: {
            float r = a.width * 0.5f;
            // Each half circle gives 11 points; the long sides are simply the gaps between the two
            // arcs.
            Arc(local, {a.length, 0}, r, -90, 90, kArcSegments);  // far end
            Arc(local, {0, 0}, r, 90, 270, kArcSegments);         // near end
            break;
        }
        case AttachmentType::Disc:
            // Stops one step short of the full turn: 19 segments from 0 to 342 degrees are 18
            // degrees each, giving 20 points with the first not repeated.
            Arc(local, {0, 0}, a.radius, 0, 360 - 360.f / (2 * kArcSegments), 2 * kArcSegments - 1);
            break;
        case AttachmentType::Region: {
            float hw = regionSize.x * 0.5f, hh = regionSize.y * 0.5f;
            local = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            break;
        }
    }
    for (auto& p : local) p = Place(a, p);
    return local;
}

std::vector<Vector2> SlotOutline(const Skeleton& skeleton, int slotIndex) {
    const Slot& slot = skeleton.slots()[slotIndex];
    const AttachmentData* a = slot.attachment;
    if (!a) return {};
    std::vector<Vector2> local;
    if (a->type == AttachmentType::Region) {
        RegionQuad q;
        if (!RegionOf(*a, q)) return {};
        local = q.corners;
    } else {
        local = AttachmentOutline(*a);
    }
    const Bone& bone = skeleton.bones()[slot.data->bone];
    for (auto& p : local) p = bone.LocalToWorld(p);
    return local;
}

int DrawSkeleton(Renderer& renderer, const Skeleton& skeleton, const SkeletonToScreen& toScreen, Color tint,
                 BlendMode blend) {
    // Needs to outlive the reference below, which binds to it when there is no skin.
    const OutlineData none;
    const OutlineData& edge = skeleton.skin() ? skeleton.skin()->outline : none;
    const bool inked = edge.inkWidth > 0 && edge.ink.a > 0 && blend == BlendMode::Normal;
    const bool rimmed = edge.rimWidth > 0 && edge.rim.a > 0 && blend == BlendMode::Normal;
    // Edges take the tint but not the slot or attachment colour, so they look the same round every
    // part.
    const Color ink = tint * edge.ink, rim = tint * edge.rim;
    int drawn = 0;
    std::vector<Vertex> verts;
    std::vector<int> indices;
    // Call it before adding geometry for another texture, as a batch is drawn with a single one;
    // an empty batch draws nothing.
    auto flush = [&](const Texture* texture) {
        if (!indices.empty()) renderer.DrawGeometry(texture, verts, indices, blend);
        verts.clear();
        indices.clear();
    };

    // The rim runs round the whole figure, so it goes down before any part.
    if (rimmed) {
        // The rim lies outside the ink, so it has to clear both widths: ink 0.02 and rim 0.03 grow
        // the shape by 0.05, and the ink later covers the inner 0.02.
        const float grow = edge.inkWidth + edge.rimWidth;
        for (int si : skeleton.drawOrder()) {
            const Slot& slot = skeleton.slots()[si];
            const AttachmentData* a = slot.attachment;
            if (!a || !Edged(*a, tint * slot.color * a->color)) continue;
            const Bone& bone = skeleton.bones()[slot.data->bone];
            if (a->type != AttachmentType::Region)
                AppendFan(verts, indices, AttachmentOutline(Grown(*a, grow)), bone, toScreen, rim);
        }
        // Rims of capsules and discs need no texture and go out together; sprite rims follow in
        // their own loop, one batch each.
        flush(nullptr);
        for (int si : skeleton.drawOrder()) {
            const Slot& slot = skeleton.slots()[si];
            const AttachmentData* a = slot.attachment;
            RegionQuad q;
            if (!a || a->type != AttachmentType::Region || !Edged(*a, tint * slot.color * a->color) ||
                !RegionOf(*a, q))
                continue;
            AppendRegionEdge(verts, indices, q, skeleton.bones()[slot.data->bone], toScreen, rim, grow);
            flush(q.sprite->texture.get());
        }
    }

    for (int si : skeleton.drawOrder()) {
        const Slot& slot = skeleton.slots()[si];
        const AttachmentData* a = slot.attachment;
        if (!a) continue;
        const Bone& bone = skeleton.bones()[slot.data->bone];
        Color c = tint * slot.color * a->color;
        // Fully transparent parts are skipped and not counted in the result.
        if (c.a <= 0) continue;
        const bool edged = inked && Edged(*a, c);
        if (a->type == AttachmentType::Region) {
            RegionQuad q;
            if (!RegionOf(*a, q)) continue;
            // Ink and sprite share one batch, and the ink must be appended first so that the
            // sprite is drawn over it.
            if (edged) AppendRegionEdge(verts, indices, q, bone, toScreen, ink, edge.inkWidth);
            AppendQuad(verts, indices, q, bone, toScreen, c, {});
            flush(q.sprite->texture.get());
            ++drawn;
            continue;
        }
        if (edged)
            AppendFan(verts, indices, AttachmentOutline(Grown(*a, edge.inkWidth)), bone, toScreen, ink);
        // Appended after the ink in the same untextured batch, so the fill covers all but the
        // grown border.
        AppendFan(verts, indices, AttachmentOutline(*a), bone, toScreen, c);
        flush(nullptr);
        ++drawn;
    }
    return drawn;
}

}  // namespace eng::anim
