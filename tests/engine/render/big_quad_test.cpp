#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

using namespace eng;

// A quad far larger than the screen is drawn from only the texels that land on screen: the
// picture must be the one the whole quad would give, flipped or not.
TEST(BigQuadTest, OffScreenPartsAreCutWithoutMovingThePicture) {
    Image img(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) img.at(x, y) = ToPixel(x < 4 ? Color::red() : Color::blue());
    Texture tex(img, "split");
    auto r = CreateSoftwareRenderer(256, 32);
    struct Case {
        bool flipX;
        float centerX;  // the red/blue seam sits here (texel 4 of 8), or mirrored when flipped
    };
    for (Case c : {Case{false, 128}, Case{true, 128}, Case{false, 90}, Case{true, 170}}) {
        r->Clear(Color::black());
        Quad q;
        q.texture = &tex;
        q.size = {800, 400};  // 100 px per texel: the quad is wider and taller than the screen
        q.center = {c.centerX, 16};
        q.flipX = c.flipX;
        r->DrawQuad(q);
        Image out;
        ASSERT_TRUE(r->ReadPixels(out));
        // More than half a texel from the seam, where filtering no longer mixes the two.
        Color left = ToColor(out.at(int(c.centerX) - 60, 16)), right = ToColor(out.at(int(c.centerX) + 60, 16));
        Color wantLeft = c.flipX ? Color::blue() : Color::red(), wantRight = c.flipX ? Color::red() : Color::blue();
        EXPECT_NEAR(left.r, wantLeft.r, 0.1) << c.flipX << " " << c.centerX;
        EXPECT_NEAR(left.b, wantLeft.b, 0.1);
        EXPECT_NEAR(right.r, wantRight.r, 0.1);
        EXPECT_NEAR(right.b, wantRight.b, 0.1);
    }
}
