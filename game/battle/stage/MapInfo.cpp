// Stage bounds and the generated floor, ceiling and side-wall colliders.
#include "battle/stage/MapInfo.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/StageCamera.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {
// Builds the box colliders that enclose the fighters and keeps the side walls at the screen edges.
// Start creates floor, ceiling and walls and works out the stage's bounds. From then on LateUpdate
// moves the walls through PlaceWalls, which needs those bounds to stop them at the stage's ends.
// The boxes' names and layers are part of the contract with FighterPhysicController, which looks
// them up in its ray tests.
constexpr float kWallWidth = 1000;
constexpr float kWallInset = 495;  // half the wall minus the 5 units it reaches inside the screen

// Lowest world y of a sprite renderer's picture (axis-aligned, pivot and scale applied).
bool PictureBottom(GameObject* g, float& bottom) {
    // Without an object, renderer or sprite the result is false and `bottom` is left as it was.
    if (!g) return false;
    auto* sr = g->GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return false;
    Vector2 size = sr->size();
    float pivotY = sr->sprite->normalizedPivot().y;
    // Flipping mirrors the picture about its pivot, so a pivot at 0.2 of the height counts as 0.8.
    if (sr->flipY) pivotY = 1 - pivotY;
    bottom = sr->transform()->position().y - pivotY * size.y;
    return true;
}
}  // namespace

// Adding absolute values gives the true extent when 0 lies between the two ends. The default
// stage, -300 to 300 and -10 to 200, becomes 600 by 210 around (0, 95).
Bounds MapInfo::BaseBound(float l, float r, float s, float g) {
    return Bounds({(l + r) / 2, (s + g) / 2, 0}, {std::fabs(l) + std::fabs(r), std::fabs(s) + std::fabs(g), 1});
}

// Moving the centre by half the added height keeps the top edge in place. With ground -10 and
// picture bottom -40, a box of height 210 centred at 95 becomes 240 at 80, spanning -40 to 200.
Bounds MapInfo::StretchToGround(Bounds b, float g, float pictureBottom) {
    float e = std::fabs(g - pictureBottom);
    b.size.y += e;
    b.center.y -= e / 2;
    return b;
}

BoxCollider2D* MapInfo::MakeBox(const char* name, Transform* parent, Vector3 local, Vector2 size, const char* layer) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(local);
    int l = LayerMask::NameToLayer(layer);
    if (l < 0) log::Error("stage: no layer \"", layer, "\" in the layer table; ", name, " stays on Default");
    else g->SetLayer(l);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
}

void MapInfo::Start() {
    GameObject* holder = GameObject::Create("MapCollider", transform());
    holder->transform()->SetLocalPosition({0, 0, 0});
    // The extra 1000 lets floor and ceiling reach well past the ends of the stage. Being 100 high,
    // they are centred 50 beyond their lines, so their inner faces lie on `ground` and `sky`.
    Vector2 floorSize{right - left + 1000, 100};
    mBot = MakeBox("bottom", holder->transform(), {0, ground - 50, 0}, floorSize, "MAP");
    mTop = MakeBox("top", holder->transform(), {0, sky + 50, 0}, floorSize, "MAP");

    StageCameraView cam = StageCamera::Current();
    // The rig is chosen once here as the walls' parent; later frames only move them within it.
    Transform* rig = cam.rig;
    if (!rig) {
        log::Warning("stage: no camera rig; the side walls stay on the stage");
        rig = holder->transform();
    }
    // The extra 500 makes the walls reach 250 beyond both the floor and the ceiling line.
    Vector2 wallSize{kWallWidth, sky - ground + 500};
    float midY = (ground + sky) / 2;
    mLeft = MakeBox("left", rig, {cam.left - 500 + 5, midY, 0}, wallSize, "WALL");
    mRight = MakeBox("right", rig, {cam.right + 500 - 5, midY, 0}, wallSize, "WALL");

    mMapBound = BaseBound(left, right, sky, ground);
    float bottom = 0;
    if (PictureBottom(MapGround.get(), bottom)) mMapBound = StretchToGround(mMapBound, ground, bottom);
}

void MapInfo::PlaceWalls() {
    StageCameraView cam = StageCamera::Current();
    float midY = (ground + sky) / 2;
    if (BoxCollider2D* l = mLeft.get()) {
        Transform* t = l->transform();
        // First the place on screen, relative to the rig: with cam.left -100 the centre is at
        // -595, and half the width of 1000 puts the inner face at -95.
        t->SetLocalPosition({cam.left - kWallInset, midY, 0});
        Vector3 p = t->position();
        // Then the limit in world space: for a stage that ends at -300 the centre stops at -795,
        // so the face goes no further than -295.
        p.x = std::max(p.x, mMapBound.min().x - kWallInset);
        t->SetPosition(p);
    }
    if (BoxCollider2D* r = mRight.get()) {
        Transform* t = r->transform();
        t->SetLocalPosition({cam.right + kWallInset, midY, 0});
        Vector3 p = t->position();
        // The mirror of the left side, so the smaller x wins here.
        p.x = std::min(p.x, mMapBound.max().x + kWallInset);
        t->SetPosition(p);
    }
}

// After the camera has moved this frame, so the walls sit on this frame's screen edges.
void MapInfo::LateUpdate() { PlaceWalls(); }

void MapInfo::Serialize(Archive& ar) {
    ar("left", left);
    ar("right", right);
    ar("sky", sky);
    ar("ground", ground);
    ar("p2SpawmPoint", p2SpawmPoint);
    ar("p1SpawmPoint", p1SpawmPoint);
    ar("MapGround", MapGround);
}

KORVANE_COMPONENT(MapInfo);
