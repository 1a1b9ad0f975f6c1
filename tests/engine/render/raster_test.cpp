// The software rasterizer's own rules: triangles sharing edges cover each pixel once (no seam,
// no gap, even half transparent, drawn one by one or as the polygon a fan makes), a clear is skipped only
// when an opaque picture hides all of it, a picture scaled up is a smooth ramp between texel centres, flat
// past the outer ones, and the four-at-a-time blends give exactly the per-pixel formulas' bytes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"

namespace eng {
namespace {

uint32_t ToPixelWord(const Color& c) {
    return soft::LoadTexel(std::array<Pixel, 1>{ToPixel(c)}.data());
}

Pixel At(Renderer& r, int x, int y) {
    Image img;
    EXPECT_TRUE(r.ReadPixels(img));
    return img.at(x, y);
}

TEST(Raster, FansOfHalfTransparentTrianglesBlendEveryPixelOnce) {
    // A disc as 24 thin triangles around an off-grid centre: many shared edges. Closed by index
    // it is drawn as one polygon; the same triangles in another order, or a fan whose last
    // corner only nearly meets its first, go triangle by triangle. Each way every pixel is
    // covered once, and the polygon is pixel for pixel the triangles' picture.
    const Vector2 centre{31.3f, 30.7f};
    const Color half{1, 1, 1, 0.5f};
    std::vector<Vertex> v{{centre, half, {}}};
    for (int i = 0; i <= 24; ++i) {
        float a = float(i) / 24 * 6.2831853f;
        v.push_back({{centre.x + 25 * std::cos(a), centre.y + 25 * std::sin(a)}, half, {}});
    }
    std::vector<int> closed, shuffled, nearlyClosed;
    for (int i = 1; i <= 24; ++i) {
        closed.insert(closed.end(), {0, i, i % 24 + 1});
        nearlyClosed.insert(nearlyClosed.end(), {0, i, i + 1});
    }
    for (int k = 0; k < 24; ++k) {
        int t = (k * 7) % 24;  // every triangle once, out of order
        shuffled.insert(shuffled.end(), closed.begin() + 3 * t, closed.begin() + 3 * t + 3);
    }
    struct Case {
        const char* what;
        const std::vector<int>* indices;
    };
    Image pictures[3];
    int n = 0;
    for (Case c :
         {Case{"closed fan", &closed}, Case{"shuffled", &shuffled}, Case{"nearly closed", &nearlyClosed}}) {
        auto r = CreateSoftwareRenderer(64, 64);
        r->Clear(Color::black());
        r->DrawGeometry(nullptr, v, *c.indices);
        Image& img = pictures[n++];
        ASSERT_TRUE(r->ReadPixels(img));
        int inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y);
                uint8_t g = img.at(x, y).g;
                ASSERT_TRUE(g == 0 || g == 128) << c.what << ": " << x << "," << y << " blended " << int(g);
                if (d < 23) {
                    ASSERT_EQ(g, 128) << c.what << ": gap at " << x << "," << y;
                    ++inside;
                }
                if (d > 26) {
                    ASSERT_EQ(g, 0) << c.what << ": outside the disc at " << x << "," << y;
                }
            }
        EXPECT_GT(inside, 1500) << c.what;
    }
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels) << "the polygon covers what its triangles cover";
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

TEST(Raster, BatchedBlendsGiveThePerPixelBytes) {
    std::mt19937 rng(11);
    auto byte = [&] { return uint32_t(rng() % 256); };
    auto edge = [&] { return uint32_t(std::array<int, 4>{0, 1, 254, 255}[rng() % 4]); };
    for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
        for (int round = 0; round < 200; ++round) {
            int n = 1 + int(rng() % 23);  // odd tails past the blocks of four
            std::vector<uint32_t> dst(static_cast<size_t>(n)), texels(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                dst[size_t(i)] = byte() | (byte() << 8) | (byte() << 16);
                uint32_t a = rng() % 3 ? byte() : edge();
                texels[size_t(i)] = byte() | (byte() << 8) | (byte() << 16) | (a << 24);
            }
            soft::Tint tint =
                round % 2 ? soft::Tint{} : soft::Tint{byte(), byte(), byte(), rng() % 2 ? 255 : byte()};
            std::vector<uint32_t> want = dst, got = dst;
            for (int i = 0; i < n; ++i) {
                soft::Src s = soft::Shade(texels[size_t(i)], tint, tint.white());
                want[size_t(i)] = blend == BlendMode::Additive ? soft::Add(want[size_t(i)], s)
                                                               : soft::Over(want[size_t(i)], s);
            }
            soft::BlendTexels(got.data(), texels.data(), n, tint, blend);
            ASSERT_EQ(got, want) << "round " << round
                                 << (blend == BlendMode::Additive ? " additive" : " normal");

            // A flat colour over the same pixels (a fill) follows the same formulas.
            Color c{byte() / 255.f, byte() / 255.f, byte() / 255.f, byte() / 255.f};
            got = dst;
            soft::Raster r;
            r.SetTarget({got.data(), n, 1, n});
            r.FillRect({0, 0, float(n), 1}, c, blend);
            soft::Src s = soft::Shade(ToPixelWord(c), soft::Tint{}, true);
            if (c.a <= 0) continue;  // a fill that adds nothing is skipped
            for (int i = 0; i < n; ++i) {
                uint32_t w = blend == BlendMode::Additive ? soft::Add(dst[size_t(i)], s)
                                                          : soft::Over(dst[size_t(i)], s);
                ASSERT_EQ(got[size_t(i)], w) << "fill, round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace eng
