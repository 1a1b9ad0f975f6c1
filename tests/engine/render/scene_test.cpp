// Scene side: the world render pass (gathering, sorting, camera), sprite renderer placement,
// materials, and the main camera lookup.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"

namespace eng {
namespace {

// Builds small worlds of sprite objects, runs the render pass over them and checks the calls or
// pixels that come out. Square makes a one-colour sprite whose texture carries the given name, so
// a recorded draw can be traced back to its object. The fixture owns a null renderer and a tagged
// camera; each test adds objects, calls RenderWorld and reads the record, where entry 0 is the
// clear and sprites follow. Tests that render more than once clear the record in between. The last
// test uses the software renderer to confirm the same placement in real pixels.
SpritePtr Square(const char* name, int px = 20, Pixel fill = {255, 255, 255, 255}) {
    Image img(px, px);
    for (Pixel& p : img.pixels) p = fill;
    return std::make_shared<Sprite>(std::make_shared<Texture>(img, name), name);
}

class RenderSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
        // The size is half the view height in world units, so 72 units span 720 pixels.
        cam->orthographicSize = 36;  // 10 screen pixels per unit at 720 high
    }
    // Names the object and its texture alike, which lets DrawnNames report objects by name. The
    // returned component can still be changed before the world is rendered.
    SpriteRenderer* Add(const char* name, const char* layer, int order, Vector3 pos = {}) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = Square(name);
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    }
    // Lists texture names in draw order. Only quads count, so the clear and tiled sprites, which
    // arrive as geometry, are left out.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        for (auto& c : r.calls())
            if (c.kind == DrawCall::Quad) out.push_back(c.texture->name());
        return out;
    }
    NullRenderer r{1280, 720};
    Camera* cam = nullptr;
};

// The layer outranks the order: ui comes last despite -100 and bg comes early despite 100. hero2
// and tie-first share layer and order, so the one created first is drawn first.
TEST_F(RenderSceneTest, SortsByLayerThenOrderThenCreation) {
    Add("fx", "Effect", -5);
    Add("hero2", "Character", 3);
    Add("hero1", "Character", 1);
    Add("tie-first", "Character", 3);
    Add("ui", "UI", -100);
    Add("bg", "Background", 100);
    Add("hidden", "Character", 0)->gameObject()->SetActive(false);
    Add("off", "Character", 0)->SetEnabled(false);
    Add("nosuch", "NoSuchLayer", 0);  // draws as Default
    RenderWorld(r);
    ASSERT_EQ(r.calls()[0].kind, DrawCall::Clear);
    EXPECT_EQ(r.calls()[0].color, cam->backgroundColor);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"nosuch", "bg", "hero1", "hero2", "tie-first", "fx", "ui"}));
    // Nine sprites were added; the inactive object and the disabled component are not counted.
    EXPECT_EQ(LastDrawCount(), 7);
}

TEST_F(RenderSceneTest, PlacesSpritesThroughTheMainCamera) {
    // The sprite is 2 units right of and 1 above the camera, so its pivot lands 20 pixels right of
    // and 10 above the screen centre, at (660, 350).
    cam->transform()->SetPosition({10, 0, -10});
    SpriteRenderer* s = Add("a", "Default", 0, {12, 1, 0});
    RenderWorld(r);
    ASSERT_EQ(r.calls().size(), 2u);
    const Quad& q = r.calls()[1].quad;
    // A 20-pixel sprite is one unit: 10 pixels here; its top-left corner is half a unit up-left.
    EXPECT_NEAR(q.center.x, 640 + 20 - 5, 1e-3);
    // Screen y grows downwards, so the unit up is subtracted. The quad's center field holds its
    // top-left corner here, hence the further 5.
    EXPECT_NEAR(q.center.y, 360 - 10 - 5, 1e-3);
    EXPECT_NEAR(q.size.x, 10, 1e-3);
    EXPECT_NEAR(q.rotation, 0, 1e-3);
    EXPECT_FALSE(q.flipX);

    struct Case {
        const char* what;
        Vector3 euler, scale;
        bool flipX;
        float rotation;
        Vector2 size;
    };
    const Case cases[] = {
        {"quarter turn", {0, 0, 90}, {1, 1, 1}, false, 90, {10, 10}},
        {"mirrored by scale", {0, 0, 0}, {-2, 1, 1}, true, 0, {20, 10}},
        {"mirrored by a half turn about y", {0, 180, 0}, {1, 1, 1}, true, 0, {10, 10}},
    };
    for (const Case& c : cases) {
        // Both angles and scale are set for every case, so no pose carries over from the one
        // before.
        s->transform()->SetEulerAngles(c.euler);
        s->transform()->SetLocalScale(c.scale);
        // Starts from an empty record, so that index 1 below is this pose's quad and not the first
        // one drawn.
        r.ClearCalls();
        RenderWorld(r);
        const Quad& k = r.calls()[1].quad;
        // Mirroring has to show up as a flip with a positive size: a scale of -2 gives flipX and a
        // width of 20, not -20.
        EXPECT_EQ(k.flipX, c.flipX) << c.what;
        // The remainder folds whole turns away, so -270 passes for 90: the difference of -360
        // becomes 0.
        EXPECT_NEAR(std::remainder(k.rotation - c.rotation, 360.f), 0, 1e-2) << c.what;
        EXPECT_NEAR(k.size.x, c.size.x, 1e-3) << c.what;
        EXPECT_NEAR(k.size.y, c.size.y, 1e-3) << c.what;
        // Whatever the pose, the pivot (the object's position) stays at the same pixel.
        QuadCorners qc = CornersOf(k);
        // Opposite corners average to the rectangle's middle whatever its turn or flip, and this
        // sprite's pivot is its middle.
        Vector2 mid = (qc.p[0] + qc.p[2]) * 0.5f;
        EXPECT_NEAR(mid.x, 660, 1e-2) << c.what;
        EXPECT_NEAR(mid.y, 350, 1e-2) << c.what;
    }
}

TEST_F(RenderSceneTest, MaterialTintsGreysAndTiles) {
    SpriteRenderer* s = Add("beam", "Effect", 0);
    s->color = {1, 0.5f, 1, 0.5f};
    s->material().color = {0.5f, 1, 1, 1};
    s->additive = true;
    RenderWorld(r);
    // Sprite colour and material colour multiply per channel, alpha included: red 1 x 0.5, green
    // 0.5 x 1, blue 1 x 1, alpha 0.5 x 1.
    EXPECT_EQ(r.calls()[1].quad.tint, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(r.calls()[1].blend, BlendMode::Additive);

    s->material().grey = true;
    r.ClearCalls();
    RenderWorld(r);
    // Grey swaps the texture rather than the tint. Comparing pointers works because the sprite
    // hands out the same grey copy each time.
    EXPECT_EQ(r.calls()[1].texture, s->sprite->Grey()->texture.get());

    s->material().grey = false;
    s->material().mainTextureScale = {3, 1};
    // The visible range runs from 0.25 to 3.25 and so touches tiles 0, 1, 2 and 3. All four pieces
    // go out in one geometry call of 24 vertices.
    s->material().mainTextureOffset = {0.25f, 0};
    r.ClearCalls();
    RenderWorld(r);
    ASSERT_EQ(r.calls()[1].kind, DrawCall::Geometry);
    EXPECT_EQ(r.calls()[1].vertexCount, 4 * 6);  // 3 repeats shifted by a quarter: 4 pieces

    s->color.a = 0;  // fully transparent: nothing to draw
    r.ClearCalls();
    RenderWorld(r);
    EXPECT_EQ(r.calls().size(), 1u);
}

// The untagged camera is chosen only once the tagged one is disabled. Disabling the component and
// deactivating its object both rule a camera out.
TEST_F(RenderSceneTest, MainCameraPrefersTheTagAndSkipsDisabledOnes) {
    Camera* other = GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    RenderWorld(r);  // no camera: a black frame, nothing drawn
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].color, Color::black());
}

TEST_F(RenderSceneTest, SoftwareFrameShowsTheSprite) {
    auto sw = CreateSoftwareRenderer(128, 72);
    cam->backgroundColor = Color::black();
    cam->orthographicSize = 3.6f;  // 10 pixels per unit
    // Replaces the white square from Add. At 10 pixels per unit the red one covers x 39 to 49 and
    // y 31 to 41, so row 30 is the first one above it.
    Add("red", "Default", 0, {-2, 0, 0})->sprite = Square("red", 20, {255, 0, 0, 255});
    RenderWorld(*sw);
    Image img;
    ASSERT_TRUE(sw->ReadPixels(img));
    EXPECT_EQ(img.at(44, 36), (Pixel{255, 0, 0, 255}));  // 2 units left of centre
    EXPECT_EQ(img.at(64, 36), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(img.at(44, 30), (Pixel{0, 0, 0, 255}));    // above its half-unit extent
}

}  // namespace
}  // namespace eng
