// Stage bounds, the generated colliders and the walls that ride on the camera; the decor maths.
#include <gtest/gtest.h>

#include "battle/stage/MapInfo.h"
#include "battle/stage/StageCamera.h"
#include "battle/stage/StageDecor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
// Checks stage geometry and decor motion by building small scenes and stepping the world. SetUp
// hangs a camera under a rig, and the wall tests move that rig, or a provider's transform, and
// read where the walls land. MakeStage fills in the four stage edges, and a Step must follow
// before the colliders are read. The decor tests need no stage: they place one object, set its
// component's fields before the first Step and compare the resulting position with hand-worked
// numbers.
class StageTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LayerMask::SetLayerName(10, "MAP");
        LayerMask::SetLayerName(11, "WALL");
        // A provider takes the place of the rig's camera when walls are placed, so one left over
        // from another test would shift every expected wall position.
        StageCamera::SetProvider(nullptr);
        Camera::SetScreenSize(1600, 900);
        rig = GameObject::Create("Rig");
        GameObject* c = GameObject::Create("Main Camera", rig->transform());
        c->SetTag("MainCamera");
        c->AddComponent<Camera>()->orthographicSize = 52;
    }
    MapInfo* MakeStage(float l, float r, float g, float s) {
        GameObject* root = GameObject::Create("Map");
        auto* m = root->AddComponent<MapInfo>();
        m->left = l;
        m->right = r;
        m->ground = g;
        m->sky = s;
        return m;
    }
    GameObject* rig = nullptr;
    // Half the visible width in world units: half-height 52 times the aspect 1600/900, about
    // 92.44. It must stay in line with the screen size and orthographicSize given in SetUp.
    const float halfWidth = 52.f * 1600 / 900;
};
}  // namespace

TEST_F(StageTest, FloorAndCeilingSpanTheStageOnTheMapLayer) {
    MapInfo* m = MakeStage(-300, 300, -100, 200);
    Step();
    ASSERT_TRUE(m->botCollider() && m->topCollider());
    struct Case { BoxCollider2D* box; const char* name; float y; };
    // Each box is 100 high and lies wholly outside the playable area, so its centre is 50 beyond
    // the line: -100 - 50 = -150 for the floor, 200 + 50 = 250 for the ceiling.
    for (Case c : {Case{m->botCollider(), "bottom", -150}, Case{m->topCollider(), "top", 250}}) {
        EXPECT_EQ(c.box->gameObject()->name(), c.name);
        EXPECT_EQ(c.box->gameObject()->layer(), LayerMask::NameToLayer("MAP"));
        EXPECT_EQ(c.box->transform()->parent()->gameObject()->name(), "MapCollider");
        EXPECT_FLOAT_EQ(c.box->size.x, 1600);
        EXPECT_FLOAT_EQ(c.box->size.y, 100);
        EXPECT_FLOAT_EQ(c.box->transform()->position().y, c.y) << c.name;
    }
    // Top face of the floor on the floor line, bottom face of the ceiling on the ceiling line.
    EXPECT_NEAR(m->botCollider()->bounds().max().y, -100, 1e-3);
    EXPECT_NEAR(m->topCollider()->bounds().min().y, 200, 1e-3);
    EXPECT_FLOAT_EQ(m->MapBound().size.x, 600);
    EXPECT_FLOAT_EQ(m->MapBound().size.y, 300);
    EXPECT_FLOAT_EQ(m->MapBound().center.y, 50);
}

TEST_F(StageTest, GroundPictureStretchesTheBoundDownwards) {
    // The base box runs from -100 to 200, 300 high. The picture's bottom at -160 is 60 below the
    // floor, so the height becomes 360 while the top stays at 200.
    Bounds b = MapInfo::StretchToGround(MapInfo::BaseBound(-300, 300, 200, -100), -100, -160);
    EXPECT_FLOAT_EQ(b.size.y, 360);
    EXPECT_FLOAT_EQ(b.min().y, -160);
    EXPECT_FLOAT_EQ(b.max().y, 200);
    // A picture whose bottom is above the floor still grows the box by the gap, as the stage does.
    Bounds up = MapInfo::StretchToGround(MapInfo::BaseBound(-300, 300, 200, -100), -100, -80);
    // The gap counts by its size, not its direction: from -100 to -80 is 20, so 300 grows to 320.
    EXPECT_FLOAT_EQ(up.size.y, 320);
}

TEST_F(StageTest, WallsSitFiveUnitsInsideTheScreenAndStopAtTheStageEnds) {
    MapInfo* m = MakeStage(-600, 600, -10, 200);
    Step();
    BoxCollider2D* l = m->leftCollider();
    BoxCollider2D* r = m->rightCollider();
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->gameObject()->name(), "left");
    EXPECT_EQ(r->gameObject()->name(), "right");
    EXPECT_EQ(l->gameObject()->layer(), LayerMask::NameToLayer("WALL"));
    // The walls are children of the camera's parent, not of the map, which is how they travel with
    // the view.
    EXPECT_EQ(l->transform()->parent(), rig->transform());
    EXPECT_FLOAT_EQ(l->size.x, 1000);
    EXPECT_FLOAT_EQ(l->size.y, 710);
    struct Case { float rigX; float leftFace, rightFace; };
    // The same walls go through all four rig positions in turn, so a wall held at a stage end must
    // also come free again. At 560 the right face would be 560 + 92.44 - 5 = 647.44, past the
    // limit 600 - 5 = 595, so it stops there while the left wall still follows the screen. At -580
    // the sides swap.
    for (Case c : {Case{0, -halfWidth + 5, halfWidth - 5},
                   Case{100, 100 - halfWidth + 5, 100 + halfWidth - 5},
                   // The camera looks past an end: that wall stops 5 inside the stage bound.
                   Case{560, 560 - halfWidth + 5, 595},
                   Case{-580, -595, -580 + halfWidth - 5}}) {
        rig->transform()->SetPosition({c.rigX, 30, -30});
        Step();
        // The inner faces are compared, since each wall is 1000 wide and its centre lies 500
        // further out.
        EXPECT_NEAR(l->bounds().max().x, c.leftFace, 1e-2) << c.rigX;
        EXPECT_NEAR(r->bounds().min().x, c.rightFace, 1e-2) << c.rigX;
        // Local height is the middle of floor and ceiling, (-10 + 200) / 2 = 95, and the rig's own
        // height of 30 does not alter it.
        EXPECT_NEAR(l->transform()->localPosition().y, 95, 1e-3);
    }
}

TEST_F(StageTest, BattleCameraProviderPlacesTheWalls) {
    GameObject* other = GameObject::Create("BattleRig");
    other->transform()->SetPosition({40, 0, 0});
    // The two numbers are offsets from the given transform that replace the screen edges: with the
    // transform at 40 and the same inset of 5, the inner faces are at -75 and 155. Both lie well
    // inside the stage ends, so no clamping hides the result.
    StageCamera::SetProvider([&] { return StageCameraView{other->transform(), -120, 120}; });
    MapInfo* m = MakeStage(-600, 600, -10, 200);
    Step();
    EXPECT_EQ(m->leftCollider()->transform()->parent(), other->transform());
    EXPECT_NEAR(m->leftCollider()->bounds().max().x, 40 - 120 + 5, 1e-2);
    EXPECT_NEAR(m->rightCollider()->bounds().min().x, 40 + 120 - 5, 1e-2);
    // The lambda refers to the local variable `other`, so it must not stay installed after this
    // test returns.
    StageCamera::SetProvider(nullptr);
}

TEST_F(StageTest, CloudStartsWhereItStandsAndWrapsAround) {
    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition({100, 0, 0});
    struct Case { float x; float fraction; };
    // The path runs from the target's mirror image, x = -100, to the target at 100, so the
    // starting fraction is (x + 100) / 200: x = 50 gives 0.75.
    for (Case c : {Case{-100, 0}, Case{0, 0.5f}, Case{50, 0.75f}}) {
        GameObject* g = GameObject::Create("Cloud");
        g->transform()->SetPosition({c.x, 40, 0});
        auto* cloud = g->AddComponent<MovingCloud>();
        cloud->TargetPoint = end->transform();
        cloud->MovingTime = 4;
        // A zero time step lets the component start without moving the cloud, so the fraction read
        // is the one derived from its position.
        Step(1, 0);  // start only
        EXPECT_NEAR(cloud->mCurrentTime, c.fraction, 1e-4) << c.x;
        EXPECT_FLOAT_EQ(g->transform()->position().y, 40);
        Destroy(g);
    }
    GameObject* g = GameObject::Create("Cloud");
    g->transform()->SetPosition({50, 40, 0});
    auto* cloud = g->AddComponent<MovingCloud>();
    cloud->TargetPoint = end->transform();
    cloud->MovingTime = 4;
    Step(1, 0);
    Step(32, 1.f / 16);  // two seconds: half a pass, past the end and back to the start
    // Two of the four seconds add 0.5 to the starting 0.75, and 1.25 wraps to 0.25, which is x =
    // -100 + 0.25 * 200 = -50.
    EXPECT_NEAR(cloud->mCurrentTime, 0.25f, 1e-3);
    EXPECT_NEAR(g->transform()->position().x, -50, 0.1f);
}

TEST_F(StageTest, ForegroundLayerMovesByItsShareOfTheCameraOffset) {
    Transform* cam = Camera::main()->transform();
    cam->SetPosition({0, 30, -30});
    GameObject* g = GameObject::Create("Layer");
    g->transform()->SetPosition({10, 5, 0});
    auto* f = g->AddComponent<MovingForgeGround>();
    f->MovingPercent = {0.5f, -0.25f, 0};
    // Equal to the camera's first position, so the offset is zero until the camera moves.
    f->CenterPos = {0, 30, -30};
    Step();  // finds the camera, does nothing else
    cam->SetPosition({40, 50, -30});
    Step();
    // The camera is now (40, 20, 0) away from CenterPos. Half of 40 added to the starting 10 gives
    // 30, and -0.25 of 20 added to the starting 5 gives 0.
    EXPECT_NEAR(g->transform()->position().x, 30, 1e-4);
    EXPECT_NEAR(g->transform()->position().y, 0, 1e-4);
    EXPECT_NEAR(g->transform()->position().z, 0, 1e-4);
}

TEST_F(StageTest, MoveSequenceEndsAtTheSumOfItsOffsets) {
    GameObject* g = GameObject::Create("Path");
    g->transform()->SetPosition({1, 2, 0});
    auto* s = g->AddComponent<SequenceMoveFX>();
    s->MoveData = {{0, {10, 0, 0}, 0.5f}, {0.25f, {0, 5, 0}, 0.5f}};
    // Runs 2.5 seconds so that the object is read at rest, at the start (1, 2) plus both offsets:
    // (11, 7).
    Step(40, 1.f / 16);
    Vector3 p = g->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-3);
    EXPECT_NEAR(p.y, 7, 1e-3);
}

TEST_F(StageTest, PinnedAxesHoldTheirValue) {
    GameObject* g = GameObject::Create("Pin");
    auto* c = g->AddComponent<ConsistentPosition>();
    c->YConsistent = true;
    // The 99s are decoys: they would show up in x or z if an axis that is not switched on were
    // pinned too.
    c->Position = {99, 46, 99};
    g->transform()->SetPosition({5, 0, 3});
    Step();
    Vector3 p = g->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 46);
    EXPECT_FLOAT_EQ(p.z, 3);
}
