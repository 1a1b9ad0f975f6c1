// Skeleton triangles: convex outlines fanned from their centre, sprites as two triangles.
#include "engine/anim/SkeletonDraw.h"

#include <cmath>

#include "engine/render/SpriteCache.h"

namespace eng::anim {

namespace {

constexpr int kArcSegments = 10;  // per half circle: smooth enough at fighter sizes

// Attachment space -> bone space (offset, rotation, scale of the attachment).
Vector2 Place(const AttachmentData& a, Vector2 p) {
    float r = a.rotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    p = {p.x * a.scaleX, p.y * a.scaleY};
    return {a.x + cs * p.x - sn * p.y, a.y + sn * p.x + cs * p.y};
}

void Arc(std::vector<Vector2>& out, Vector2 c, float radius, float fromDeg, float toDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float t = (fromDeg + (toDeg - fromDeg) * i / segments) * Mathf::Deg2Rad;
        out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
}

}  // namespace

std::vector<Vector2> AttachmentOutline(const AttachmentData& a, Vector2 regionSize) {
    std::vector<Vector2> local;
    switch (a.type) {
        case AttachmentType::Capsule: {
            float r = a.width * 0.5f;
            Arc(local, {a.length, 0}, r, -90, 90, kArcSegments);  // far end
            Arc(local, {0, 0}, r, 90, 270, kArcSegments);         // near end
            break;
        }
        case AttachmentType::Disc:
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

int DrawSkeleton(Renderer& renderer, const Skeleton& skeleton, const SkeletonToScreen& toScreen, Color tint,
                 BlendMode blend) {
    int drawn = 0;
    std::vector<Vertex> verts;
    std::vector<int> indices;
    for (int si : skeleton.drawOrder()) {
        const Slot& slot = skeleton.slots()[si];
        const AttachmentData* a = slot.attachment;
        if (!a) continue;
        const Bone& bone = skeleton.bones()[slot.data->bone];
        Color c = tint * slot.color * a->color;
        if (c.a <= 0) continue;
        verts.clear();
        indices.clear();
        if (a->type == AttachmentType::Region) {
            SpritePtr sprite = LoadSprite(a->sprite);
            if (!sprite || !sprite->texture) continue;
            Vector2 size{a->width > 0 ? a->width : sprite->worldSize().x, a->height > 0 ? a->height : sprite->worldSize().y};
            // Shift so the sprite's pivot lands on the attachment's position.
            Vector2 np = sprite->normalizedPivot();
            std::vector<Vector2> quad = AttachmentOutline(*a, size);
            Vector2 shift = Place(*a, {(0.5f - np.x) * size.x, (0.5f - np.y) * size.y}) - Place(*a, {0, 0});
            const Texture& tex = *sprite->texture;
            const Rect& rc = sprite->rect;
            const float fx[4] = {0, 1, 1, 0}, fy[4] = {0, 0, 1, 1};  // from bottom-left, y up
            for (int i = 0; i < 4; ++i) {
                Vector2 p = toScreen(bone.LocalToWorld(quad[i] + shift));
                Vector2 uv{(rc.x + fx[i] * rc.width) / tex.width(), (rc.y + (1 - fy[i]) * rc.height) / tex.height()};
                verts.push_back({p, c, uv});
            }
            indices = {0, 1, 2, 0, 2, 3};
            renderer.DrawGeometry(sprite->texture.get(), verts, indices, blend);
            ++drawn;
            continue;
        }
        std::vector<Vector2> outline = AttachmentOutline(*a);
        Vector2 centre{};
        for (auto p : outline) centre += p;
        centre = centre / static_cast<float>(outline.size());
        verts.push_back({toScreen(bone.LocalToWorld(centre)), c, {}});
        for (auto p : outline) verts.push_back({toScreen(bone.LocalToWorld(p)), c, {}});
        int n = static_cast<int>(outline.size());
        for (int i = 0; i < n; ++i) {
            indices.push_back(0);
            indices.push_back(1 + i);
            indices.push_back(1 + (i + 1) % n);
        }
        renderer.DrawGeometry(nullptr, verts, indices, blend);
        ++drawn;
    }
    return drawn;
}

}  // namespace eng::anim
