// The software rasterizer's own rules: triangles sharing edges cover each pixel once (no seam,
// no gap, even half transparent), a clear is skipped only when an opaque picture hides all of
// it, and a picture scaled up is a smooth ramp between texel centres, flat past the outer ones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

Pixel At(Renderer& r, int x, int y) {
    Image img;
    EXPECT_TRUE(r.ReadPixels(img));
    return img.at(x, y);
}

TEST(Raster, FanOfHalfTransparentTrianglesBlendsEveryPixelOnce) {
    auto r = CreateSoftwareRenderer(64, 64);
    r->Clear(Color::black());
    // A disc as a fan of 24 thin triangles around an off-grid centre: many shared edges.
    std::vector<Vertex> v{{{31.3f, 30.7f}, {1, 1, 1, 0.5f}, {}}};
    std::vector<int> idx;
    for (int i = 0; i <= 24; ++i) {
        float a = float(i) / 24 * 6.2831853f;
        v.push_back({{31.3f + 25 * std::cos(a), 30.7f + 25 * std::sin(a)}, {1, 1, 1, 0.5f}, {}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    r->DrawGeometry(nullptr, v, idx);
    Image img;
    ASSERT_TRUE(r->ReadPixels(img));
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x + 0.5f - 31.3f, y + 0.5f - 30.7f);
            uint8_t g = img.at(x, y).g;
            EXPECT_TRUE(g == 0 || g == 128) << x << "," << y << " blended " << int(g);  // 255 would be twice
            if (d < 23) {
                EXPECT_EQ(g, 128) << "gap at " << x << "," << y;
                ++inside;
            }
            if (d > 26) {
                EXPECT_EQ(g, 0) << "outside the disc at " << x << "," << y;
            }
        }
    EXPECT_GT(inside, 1500);
}

TEST(Raster, ClearIsSkippedOnlyUnderAnOpaquePictureCoveringEverything) {
    Image opaqueImg(2, 2), seeThroughImg(2, 2);
    for (Pixel& p : opaqueImg.pixels) p = {0, 0, 255, 255};
    for (Pixel& p : seeThroughImg.pixels) p = {0, 0, 255, 0};
    Texture opaque(opaqueImg, "opaque"), seeThrough(seeThroughImg, "seeThrough");
    struct Case {
        const char* what;
        const Texture* texture;
        Color tint;
        Rect clip;  // empty: none
        Vector2 size;
        Pixel corner;  // what shows at (0, 0)
        Pixel centre;  // and at (16, 16)
    };
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Case cases[] = {
        {"opaque over all", &opaque, Color::white(), {}, {32, 32}, blue, blue},
        {"transparent texels", &seeThrough, Color::white(), {}, {32, 32}, red, red},
        {"tinted see-through",
         &opaque,
         {1, 1, 1, 0.5f},
         {},
         {32, 32},
         {127, 0, 128, 255},
         {127, 0, 128, 255}},
        {"clipped to the middle", &opaque, Color::white(), {8, 8, 16, 16}, {32, 32}, red, blue},
        {"not the whole canvas", &opaque, Color::white(), {}, {20, 20}, red, blue},
    };
    for (const Case& c : cases) {
        auto r = CreateSoftwareRenderer(32, 32);
        r->Clear({0, 1, 0, 1});
        Image first;
        ASSERT_TRUE(r->ReadPixels(first));  // a first frame, so a skipped clear would show green
        r->Clear(Color::red());
        if (c.clip.width > 0) r->PushClip(c.clip);
        Quad q;
        q.texture = c.texture;
        q.center = {16, 16};
        q.size = c.size;
        q.tint = c.tint;
        r->DrawQuad(q);
        if (c.clip.width > 0) r->PopClip();
        EXPECT_EQ(At(*r, 0, 0), c.corner) << c.what;
        EXPECT_EQ(At(*r, 16, 16), c.centre) << c.what;
    }
}

TEST(Raster, ScaledUpPictureRampsBetweenTexelCentres) {
    Image img(2, 1);
    img.at(0, 0) = {0, 0, 0, 255};
    img.at(1, 0) = {255, 255, 255, 255};
    Texture tex(img, "ramp");
    auto r = CreateSoftwareRenderer(64, 4);
    r->Clear(Color::red());
    Quad q;
    q.texture = &tex;
    q.pivot = {0, 0};
    q.size = {64, 4};
    r->DrawQuad(q);
    Image out;
    ASSERT_TRUE(r->ReadPixels(out));
    // Texel centres land at x = 16 and 48: flat outside, rising in between.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(out.at(x, 2).r, 0) << x;
    for (int x = 48; x < 64; ++x) EXPECT_EQ(out.at(x, 2).r, 255) << x;
    for (int x = 17; x < 48; ++x) EXPECT_GT(out.at(x, 2).r, out.at(x - 1, 2).r) << x;
    EXPECT_NEAR(out.at(32, 2).r, 128, 5);
    EXPECT_EQ(out.at(32, 0), out.at(32, 3)) << "one texel row: every row alike";
}

}  // namespace
}  // namespace eng
