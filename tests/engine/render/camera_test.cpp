// Orthographic camera maths: projection both ways, viewports, aspect.
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

namespace eng {
namespace {

TEST(CameraView, ProjectsWorldToScreenAndBack) {
    struct Case {
        const char* what;
        Vector2 camPos;
        float size;
        Rect viewport;
        Vector3 world;
        Vector3 screen;
    };
    // With the 1280x720 screen these cases assume, size is half the view's height in world units:
    // size 36 gives 720 / 72 = 10 pixels per unit. Screen y grows upward from the bottom. In
    // "battle zoom" the scale is 720 / 120 = 6, so the left edge is 640 / 6 = 106.6667 units from
    // the centre and the bottom is 20 - 60 = -40, which is screen (0, 0).
    const Case cases[] = {
        {"centre", {0, 0}, 36, {0, 0, 1, 1}, {0, 0, 0}, {640, 360, 0}},
        {"top-right corner", {0, 0}, 36, {0, 0, 1, 1}, {64, 36, 0}, {1280, 720, 0}},
        {"moved camera", {10, -5}, 36, {0, 0, 1, 1}, {10, -5, 3}, {640, 360, 3}},
        {"zoomed out", {0, 0}, 72, {0, 0, 1, 1}, {0, 72, 0}, {640, 720, 0}},
        {"right half viewport", {0, 0}, 36, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {960, 360, 0}},
        {"battle zoom", {0, 20}, 60, {0, 0, 1, 1}, {-106.6667f, -40, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CameraView v;
        v.position = c.camPos;
        v.orthographicSize = c.size;
        v.viewport = c.viewport;
        Vector3 s = v.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2) << c.what;
        // Depth passes through unscaled, so it is compared exactly.
        EXPECT_EQ(s.z, c.screen.z) << c.what;
        // The way back starts from the computed point, not the table's, so the two projections
        // must be inverses of each other.
        Vector3 back = v.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.world.y, 1e-3) << c.what;
    }
}

TEST(CameraView, DerivedValues) {
    CameraView v;
    v.orthographicSize = 36;
    EXPECT_FLOAT_EQ(v.aspect(), 1280.f / 720.f);
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(), 10);
    EXPECT_FLOAT_EQ(v.halfWidth(), 64);
    // The rect starts at the bottom-left corner and holds full extents, twice halfWidth and twice
    // the size.
    EXPECT_EQ(v.worldRect(), (Rect{-64, -36, 128, 72}));
    // Pixel points count from the top.
    EXPECT_EQ(v.WorldToPixel({0, 36}), (Vector2{640, 0}));
    EXPECT_EQ(v.PixelToWorld({0, 720}), (Vector2{-64, -36}));
    // (32 + 64) / 128 = 0.75 across the view.
    Vector3 vp = v.WorldToViewportPoint({32, 0, 0});
    EXPECT_FLOAT_EQ(vp.x, 0.75f);
    EXPECT_FLOAT_EQ(vp.y, 0.5f);
    EXPECT_EQ(v.ViewportToWorldPoint({0.75f, 0.5f, 0}), (Vector3{32, 0, 0}));
    // A degenerate camera does not divide by zero.
    v.orthographicSize = 0;
    EXPECT_EQ(v.pixelsPerUnit(), 0);
    EXPECT_EQ(v.ScreenToWorldPoint({5, 5, 0}), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace eng
