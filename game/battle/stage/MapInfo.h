// The stage's playable area: left and right ends, floor and ceiling lines, the two spawn points
// and the ground picture. On start it builds the floor and ceiling colliders ("MAP") and two
// side walls ("WALL") that ride on the camera rig; every frame the walls follow the screen
// edges without passing the stage's ends.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider2D.h"

class MapInfo : public eng::Behaviour {
public:
    float left = -300;
    float right = 300;
    float sky = 200;
    float ground = -10;
    eng::Ref<eng::Transform> p2SpawmPoint;
    eng::Ref<eng::Transform> p1SpawmPoint;
    eng::Ref<eng::GameObject> MapGround;

    const eng::Bounds& MapBound() const { return mMapBound; }
    void SetMapBound(const eng::Bounds& b) { mMapBound = b; }
    eng::BoxCollider2D* botCollider() const { return mBot.get(); }
    void SetBotCollider(eng::BoxCollider2D* c) { mBot = c; }
    eng::BoxCollider2D* topCollider() const { return mTop.get(); }
    void SetTopCollider(eng::BoxCollider2D* c) { mTop = c; }
    eng::BoxCollider2D* leftCollider() const { return mLeft.get(); }
    void SetLeftCollider(eng::BoxCollider2D* c) { mLeft = c; }
    eng::BoxCollider2D* rightCollider() const { return mRight.get(); }
    void SetRightCollider(eng::BoxCollider2D* c) { mRight = c; }

    // The stage's extent before the ground picture stretches it downwards.
    static eng::Bounds BaseBound(float left, float right, float sky, float ground);
    // Stretches `b` down to `pictureBottom` (the ground sprite's lowest world y).
    static eng::Bounds StretchToGround(eng::Bounds b, float ground, float pictureBottom);

    void Start() override;
    void LateUpdate() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::BoxCollider2D* MakeBox(const char* name, eng::Transform* parent, eng::Vector3 local, eng::Vector2 size,
                                const char* layer);
    void PlaceWalls();

    eng::Bounds mMapBound;
    eng::Ref<eng::BoxCollider2D> mBot, mTop, mLeft, mRight;
};
