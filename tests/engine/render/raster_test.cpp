// The software rasterizer's own rules: triangles sharing edges cover each pixel once (no seam,
// no gap, even half transparent, drawn one by one or as the polygon a fan makes), a clear is skipped only
// when an opaque picture hides all of it, a picture scaled up is a smooth ramp between texel centres, flat
// past the outer ones, the four-at-a-time blends give exactly the per-pixel formulas' bytes, a picture
// drawn 1:1 is its texels, a sprite's quad drawn in one pass is its two triangles, and a picture drawn again
// at one size (from its resampled copy, its empty texels skipped) gives the bytes of its first draw.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/SoftScaled.h"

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

    // Two fans in one batch (a limb's edge and fill), overlapping: as the two drawn one by one.
    std::vector<Vertex> two = v;
    for (const Vertex& x : v) two.push_back({x.position + Vector2{9.5f, 4.25f}, half, {}});
    std::vector<int> both = closed, second;
    for (int i : closed) second.push_back(i + int(v.size()));
    both.insert(both.end(), second.begin(), second.end());
    auto batched = CreateSoftwareRenderer(64, 64), apart = CreateSoftwareRenderer(64, 64);
    batched->Clear(Color::black());
    apart->Clear(Color::black());
    batched->DrawGeometry(nullptr, two, both);
    apart->DrawGeometry(nullptr, two, closed);
    apart->DrawGeometry(nullptr, two, second);
    Image a, b;
    ASSERT_TRUE(batched->ReadPixels(a));
    ASSERT_TRUE(apart->ReadPixels(b));
    EXPECT_TRUE(a.pixels == b.pixels) << "a batch of fans draws as its fans one by one";
    EXPECT_EQ(a.at(36, 33).g, 192) << "where the two overlap, each blends once";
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
            int n = 1 + int(rng() % 31);  // odd tails past the blocks of four
            std::vector<uint32_t> dst(static_cast<size_t>(n)), texels(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                dst[size_t(i)] = byte() | (byte() << 8) | (byte() << 16);
                uint32_t a = rng() % 3 ? byte() : edge();
                texels[size_t(i)] = byte() | (byte() << 8) | (byte() << 16) | (a << 24);
            }
            // Every third round: runs of clear and of opaque texels, which go four at a time unblended.
            if (round % 3 == 0)
                for (int i = 0; i < n; ++i) {
                    uint32_t a = (i / 5) % 2 ? 0 : 255;
                    texels[size_t(i)] = (texels[size_t(i)] & 0x00FFFFFFu) | (a << 24);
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

// A 13x9 picture whose outer rows and columns are clear on the top and left and visible on the
// bottom and right (the ends of the row spans), with runs of clear and of opaque texels inside.
Image EdgedPicture() {
    std::mt19937 rng(5);
    Image img(13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            uint8_t a = uint8_t(rng() % 256);
            if (x >= 2 && x < 8 && y % 2 == 1) a = 255;  // opaque runs
            if (x >= 7 && x < 12 && y == 4) a = 0;       // a clear run mid-row
            if (x == 0 || y == 0) a = 0;
            img.at(x, y) = {uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256), a};
        }
    img.at(12, 8).a = 255;
    return img;
}

// A canvas of colour stripes, so a wrong blend or a skipped texel shows.
std::unique_ptr<Renderer> StripedCanvas() {
    auto r = CreateSoftwareRenderer(48, 40);
    for (int y = 0; y < 40; y += 4)
        r->FillRect({0, float(y), 48, 4}, {float(y % 12) / 12, 0.3f + float(y % 8) / 16, 0.8f, 1});
    return r;
}

TEST(Raster, TexturedQuadInOnePassIsItsTwoTriangles) {
    // A sprite's quad comes as triangles (a, b, c), (a, c, d). Drawn in one batch it may go in
    // one pass; drawn as two batches of one triangle each it cannot. The pictures must match
    // byte for byte: rotated, scaled, mirrored, skewed, off the canvas, tinted, added, and
    // (going the triangle way) a quad whose texture mapping is not one plane.
    Texture tex(EdgedPicture(), "edged");
    struct Case {
        const char* what;
        Vector2 origin, ex, ey;  // corners origin, +ex, +ex+ey, +ey
        Color color;
        BlendMode blend;
        bool mirrored;     // texture mapped right to left
        float squeezeTop;  // > 0: the top edge shortened, not a parallelogram
    };
    const Color white = Color::white(), tinted{0.9f, 0.4f, 0.6f, 0.7f};
    const Case cases[] = {
        {"1:1", {7, 5}, {13, 0}, {0, 9}, white, BlendMode::Normal, false, 0},
        {"2x", {3, 4}, {26, 0}, {0, 18}, white, BlendMode::Normal, false, 0},
        {"1.5x off-grid", {4.3f, 3.6f}, {19.5f, 0}, {0, 13.5f}, white, BlendMode::Normal, false, 0},
        {"rotated 30", {20, 2}, {22.5f, 13}, {-9, 15.6f}, white, BlendMode::Normal, false, 0},
        {"rotated, clockwise corners", {20, 2}, {-9, 15.6f}, {22.5f, 13}, white, BlendMode::Normal, false, 0},
        {"mirrored, rotated", {6.2f, 8.7f}, {30, -5}, {4, 24}, white, BlendMode::Normal, true, 0},
        {"skewed", {2.5f, 6.25f}, {28, 3}, {11, 21}, tinted, BlendMode::Normal, false, 0},
        {"off the canvas", {-10.4f, 25.1f}, {40, 9}, {-6, 30}, tinted, BlendMode::Normal, false, 0},
        {"added", {5, 5}, {30, 8}, {-8, 25}, tinted, BlendMode::Additive, false, 0},
        {"not a parallelogram", {4, 4}, {36, 0}, {0, 28}, white, BlendMode::Normal, false, 9},
    };
    for (const Case& c : cases) {
        const Vector2 p[4] = {c.origin, c.origin + c.ex, c.origin + c.ex + c.ey, c.origin + c.ey};
        std::vector<Vertex> v;
        for (int i = 0; i < 4; ++i) {
            Vector2 at = p[i];
            if (c.squeezeTop > 0 && i >= 2) at.x += (i == 2 ? -c.squeezeTop : c.squeezeTop);
            float u = (i == 1 || i == 2) ? 1.f : 0.f, w = i >= 2 ? 1.f : 0.f;
            v.push_back({at, c.color, {c.mirrored ? 1 - u : u, w}});
        }
        auto onePass = StripedCanvas(), twoTriangles = StripedCanvas();
        onePass->DrawGeometry(&tex, v, {0, 1, 2, 0, 2, 3}, c.blend);
        twoTriangles->DrawGeometry(&tex, v, {0, 1, 2}, c.blend);
        twoTriangles->DrawGeometry(&tex, v, {0, 2, 3}, c.blend);
        Image a, b, below;
        ASSERT_TRUE(onePass->ReadPixels(a));
        ASSERT_TRUE(twoTriangles->ReadPixels(b));
        ASSERT_TRUE(StripedCanvas()->ReadPixels(below));
        EXPECT_FALSE(a.pixels == below.pixels) << c.what << ": nothing drawn";
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                ASSERT_EQ(a.at(x, y), b.at(x, y)) << c.what << " at " << x << "," << y;
    }

    // A sprite with its eight half-transparent edge copies in one batch: as each triangle alone,
    // so every copy blends once over the one before.
    std::vector<Vertex> v;
    std::vector<int> batch;
    for (int k = 0; k < 9; ++k) {
        float t = float(k) * 0.785398f;
        Vector2 o{12 + (k < 8 ? 3 * std::cos(t) : 0), 9 + (k < 8 ? 3 * std::sin(t) : 0)};
        Color col = k < 8 ? Color{0.1f, 0.1f, 0.3f, 0.5f} : white;
        const Vector2 p[4] = {o, o + Vector2{20, 6}, o + Vector2{15, 24}, o + Vector2{-5, 18}};
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int base = int(v.size());
        for (int i = 0; i < 4; ++i) v.push_back({p[i], col, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) batch.push_back(base + i);
    }
    auto batched = StripedCanvas(), apart = StripedCanvas();
    batched->DrawGeometry(&tex, v, batch);
    for (size_t k = 0; k < batch.size(); k += 3)
        apart->DrawGeometry(&tex, v, {batch[k], batch[k + 1], batch[k + 2]});
    Image a, b;
    ASSERT_TRUE(batched->ReadPixels(a));
    ASSERT_TRUE(apart->ReadPixels(b));
    EXPECT_TRUE(a.pixels == b.pixels) << "a batch of edged sprites draws as its triangles one by one";
}

TEST(Raster, PictureDrawnOneToOneIsItsTexels) {
    // A smooth picture at its own size takes each texel whole, with no shift (bilinear at texel
    // centres would give the same), on the first draw and from its copy afterwards.
    Texture tex(EdgedPicture(), "edged");
    for (int draw = 0; draw < 3; ++draw) {
        auto r = StripedCanvas();
        Image below;
        ASSERT_TRUE(r->ReadPixels(below));
        Quad q;
        q.texture = &tex;
        q.pivot = {0, 0};
        q.center = {7, 5};
        q.size = {13, 9};
        r->DrawQuad(q);
        Image out;
        ASSERT_TRUE(r->ReadPixels(out));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                Pixel want = below.at(x, y);
                if (x >= 7 && x < 20 && y >= 5 && y < 14) {
                    uint32_t dst = soft::LoadTexel(&below.at(x, y));
                    dst = ((dst & 0xFF) << 16) | (dst & 0xFF00) | ((dst >> 16) & 0xFF);  // canvas order
                    soft::Src s = soft::Shade(soft::LoadTexel(&tex.image().at(x - 7, y - 5)), {}, true);
                    uint32_t v = soft::Over(dst, s);
                    want = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
                }
                ASSERT_EQ(out.at(x, y), want) << "draw " << draw << " at " << x << "," << y;
            }
    }
}

TEST(Raster, PictureScaledNearOneToOneBlendsTexelsAsTheScalarFormulas) {
    // Nine thirteenths of the picture's size, one texel row: each pixel is LerpTexel of its two texels
    // at its own fraction (texel centres at .5), then put over the canvas.
    Image img(13, 1);
    std::mt19937 rng(3);
    for (Pixel& p : img.pixels)
        p = {uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256)};
    Texture tex(img, "row");
    auto r = CreateSoftwareRenderer(9, 1);
    r->Clear(Color::black());
    Quad q;
    q.texture = &tex;
    q.pivot = {0, 0};
    q.size = {9, 1};
    r->DrawQuad(q);
    Image out;
    ASSERT_TRUE(r->ReadPixels(out));
    for (int x = 0; x < 9; ++x) {
        double pos = (x + 0.5) * (13.0 / 9.0) - 0.5, fl = std::floor(pos);
        int i = int(fl);
        uint32_t f = uint32_t((pos - fl) * 256.0 + 0.5);
        uint32_t t = soft::LerpTexel(soft::LoadTexel(&img.at(i, 0)),
                                     soft::LoadTexel(&img.at(std::min(i + 1, 12), 0)), f);
        uint32_t v = soft::Over(0, soft::Shade(t, {}, true));
        EXPECT_EQ(out.at(x, 0), (Pixel{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255})) << x;
    }
}

TEST(Raster, PictureDrawnAgainAtOneSizeGivesTheFirstDrawsBytes) {
    struct Case {
        const char* what;
        Vector2 center, size;
        bool flipX = false, flipY = false, smooth = true;
        Color tint = Color::white();
        BlendMode blend = BlendMode::Normal;
        Rect src{};   // empty: the whole picture
        Rect clip{};  // empty: none
    };
    const Case cases[] = {
        {"1:1", {4, 3}, {13, 9}},
        {"1:1 flipped both ways", {4, 3}, {13, 9}, true, true},
        {"two thirds", {3, 2}, {9, 6}},
        {"well down", {5, 5}, {4, 3}},
        {"one and a half up", {2, 3}, {20, 14}},
        {"off the left and top edges", {-6, -4}, {20, 14}},
        {"off the right and bottom edges", {38, 33}, {20, 14}},
        {"clipped",
         {2, 3},
         {20, 14},
         false,
         false,
         true,
         Color::white(),
         BlendMode::Normal,
         {},
         {5, 6, 9, 7}},
        {"tinted", {2, 3}, {17, 12}, false, true, true, {0.5f, 0.8f, 1, 0.7f}},
        {"additive", {2, 3}, {17, 12}, true, false, true, Color::white(), BlendMode::Additive},
        {"a region", {2, 3}, {16, 10}, false, false, true, Color::white(), BlendMode::Normal, {1, 1, 11, 7}},
        {"nearest, twice the size", {1, 1}, {26, 18}, false, false, false},
    };
    for (const Case& c : cases) {
        soft::DropScaled();
        Texture tex(EdgedPicture(), c.what);
        tex.smooth = c.smooth;
        Image first;
        for (int draw = 0; draw < 3; ++draw) {
            auto r = StripedCanvas();
            if (c.clip.width > 0) r->PushClip(c.clip);
            Quad q;
            q.texture = &tex;
            q.src = c.src;
            q.pivot = {0, 0};
            q.center = c.center;
            q.size = c.size;
            q.flipX = c.flipX, q.flipY = c.flipY;
            q.tint = c.tint;
            q.blend = c.blend;
            r->DrawQuad(q);
            if (c.clip.width > 0) r->PopClip();
            Image out;
            ASSERT_TRUE(r->ReadPixels(out));
            if (draw == 0)
                first = out;
            else
                ASSERT_TRUE(out.pixels == first.pixels) << c.what << ": draw " << draw << " differs";
        }
        EXPECT_GT(soft::ScaledBytes(), 0u) << c.what << ": drawn again, it comes from a copy";
    }
    soft::DropScaled();
    EXPECT_EQ(soft::ScaledBytes(), 0u);
}

}  // namespace
}  // namespace eng
