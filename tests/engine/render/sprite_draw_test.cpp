// Sprite placement by pivot, 9-slicing and tiled (repeat) drawing.
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteDraw.h"

namespace eng {
namespace {

// Checks the geometry that turns a sprite into quads: placement by pivot, nine-slice panels and
// repeated tiles. Sprites are built over blank textures, as only positions, sizes and counts
// matter. SpriteQuad results are turned into corners, while DrawSliced and DrawTiled are read back
// from a null renderer's record.
TexturePtr Tex(int w, int h) { return std::make_shared<Texture>(Image(w, h), "t"); }

// Pivot (10,0) in a 40 by 20 sprite is a quarter across and, counted from the top, all the way
// down. Placed at (100,100) the left edge is 100 - 0.25 x 40 = 90 and the top 80.
TEST(SpriteDraw, QuadPivotCountsFromTheBottomAndMirrorsWithFlip) {
    Sprite s(Tex(40, 20), Rect{0, 0, 40, 20}, {10, 0}, 20, {}, "s");  // pivot at a bottom-left quarter
    Quad q = SpriteQuad(s, {100, 100}, {40, 20});
    EXPECT_EQ(q.pivot, (Vector2{0.25f, 1}));
    Quad f = SpriteQuad(s, {100, 100}, {40, 20}, true, false);
    EXPECT_EQ(f.pivot, (Vector2{0.75f, 1}));
    EXPECT_TRUE(f.flipX);
    QuadCorners c = CornersOf(q);
    EXPECT_EQ(c.p[0], (Vector2{90, 80}));   // picture top-left
    EXPECT_EQ(c.p[2], (Vector2{130, 100}));
    QuadCorners cf = CornersOf(f);
    EXPECT_EQ(cf.p[0], (Vector2{110, 80}));  // flipped: the picture's top-left is on the right
}

TEST(SpriteDraw, NineSliceKeepsCornersAndShrinksWhenTooSmall) {
    Sprite s(Tex(30, 30), Rect{0, 0, 30, 30}, {15, 15}, 20, {10, 10, 10, 10}, "panel");
    NullRenderer r(500, 500);
    DrawSliced(r, s, {0, 0, 200, 100});
    ASSERT_EQ(r.calls().size(), 9u);
    const Quad& corner = r.calls()[0].quad;
    EXPECT_EQ(corner.size, (Vector2{10, 10}));
    EXPECT_EQ(corner.src, (Rect{0, 0, 10, 10}));
    // Pieces are recorded row by row, so index 4 is the middle: 200 and 100 less two 10-pixel
    // borders each.
    const Quad& middle = r.calls()[4].quad;
    EXPECT_EQ(middle.center, (Vector2{10, 10}));
    EXPECT_EQ(middle.size, (Vector2{180, 80}));
    EXPECT_EQ(r.calls()[8].quad.center, (Vector2{190, 90}));

    r.ClearCalls();
    // Two 10-pixel borders do not fit in 10, so each shrinks to 5 and no width is left between
    // them: two columns of three rows.
    DrawSliced(r, s, {0, 0, 10, 100}, Color::white(), 1, false);  // narrower than both borders
    ASSERT_EQ(r.calls().size(), 6u);                                 // no centre column, no fill
    EXPECT_EQ(r.calls()[0].quad.size.x, 5);
}

TEST(SpriteDraw, TilingMakesOneQuadPerVisibleTile) {
    Sprite s(Tex(10, 10), "tile");
    NullRenderer r(100, 100);
    QuadCorners c{{{0, 0}, {30, 0}, {30, 10}, {0, 10}}};
    struct Case {
        Vector2 scale, offset;
        int quads;
    };
    // Partly visible tiles count as whole quads: 2.5 by 2 needs 3 columns and 2 rows, and 3 tiles
    // shifted by half touch 4.
    const Case cases[] = {{{1, 1}, {0, 0}, 1}, {{3, 1}, {0, 0}, 3}, {{3, 1}, {0.5f, 0}, 4},
                          {{2.5f, 2}, {0, 0}, 6}, {{0, 1}, {0, 0}, 0}};
    for (const Case& k : cases) {
        r.ClearCalls();
        DrawTiled(r, s, c, k.scale, k.offset);
        // A zero scale draws nothing and may record no call, so the empty list is read as zero
        // vertices.
        int verts = r.calls().empty() ? 0 : r.calls()[0].vertexCount;
        EXPECT_EQ(verts, k.quads * 6) << k.scale.x << "x" << k.scale.y << " +" << k.offset.x;
    }
}

}  // namespace
}  // namespace eng
