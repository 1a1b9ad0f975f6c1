// A software frame drawn on several threads, band by band, is byte for byte the frame one thread
// draws: every primitive across band edges, clips, deferred clears, resampled copies (made on
// the recording thread, found by the bands) and a texture let go of before the frame is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The pixels follow from x and y alone, so each run draws the same picture. With holes, pixels
// where x + y divides by 5 are fully transparent; the others have alpha from 120 to 120 + 135 =
// 255, which fits a byte.
TexturePtr Picture(int w, int h, bool smooth, bool holes) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = holes && (x + y) % 5 == 0 ? 0 : uint8_t(120 + (x * 7 + y * 3) % 136);
            img.at(x, y) = {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) * 16), a};
        }
    auto t = std::make_shared<Texture>(img, "picture");
    t->smooth = smooth;
    return t;
}

// Alpha is 255 throughout and blue is a constant 200, a value that a later test reads back from
// the frame.
TexturePtr Opaque(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = {uint8_t(40 + y), uint8_t(90 + x), 200, 255};
    return std::make_shared<Texture>(img, "sky");
}

// The quad takes a plain pointer and does not own the texture, so the caller must keep it alive at
// least until the quad has been handed to the renderer.
Quad At(const TexturePtr& t, Vector2 centre, Vector2 size, float rotation = 0) {
    Quad q;
    q.texture = t.get();
    q.center = centre;
    q.size = size;
    q.rotation = rotation;
    return q;
}

// A fan of `n` triangles around `c`: the shape a skeleton's limb is drawn as.
void Fan(Renderer& r, Vector2 c, float radius, int n, Color colour, BlendMode blend) {
    // Vertex 0 is the centre and the rim follows, so rim point i is vertex i + 1.
    std::vector<Vertex> v{{c, colour, {}}};
    std::vector<int> idx;
    // The loop runs to n inclusive: the last rim point repeats the first angle and closes the fan.
    // For n = 24 that makes 26 vertices and 72 indices.
    for (int i = 0; i <= n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        v.push_back({{c.x + radius * std::cos(a), c.y + radius * 0.6f * std::sin(a)}, colour, {}});
        // Triangle i joins the centre, the previous rim point (index i) and the current one (index
        // i + 1); at i = 0 there is no previous point yet.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    r.DrawGeometry(nullptr, v, idx, blend);
}

// Draw runs the function twice on one renderer, so a scene must pop each clip that it pushes.
struct Scene {
    const char* name;
    std::function<void(Renderer&)> draw;
};

const TexturePtr& Sky() {
    // The texture is made once and shared by all frames and thread counts, so the pictures cannot
    // differ because of their source.
    static TexturePtr t = Opaque(64, 36);
    return t;
}
const TexturePtr& Art() {
    static TexturePtr t = Picture(24, 16, true, true);
    return t;
}
const TexturePtr& Pixels() {
    static TexturePtr t = Picture(8, 8, false, false);
    return t;
}

std::vector<Scene> Scenes() {
    return {
        {"a clear and nothing after",
         [](Renderer& r) {
             r.Clear({0.3f, 0.1f, 0.6f, 1});
         }},
        {"an opaque sky hiding the clear, flat art scaled up over it",
         [](Renderer& r) {
             r.Clear({1, 0, 0, 1});
             // Centred at (160, 120), this covers the 320 by 240 canvas exactly, so no red should
             // be left.
             r.DrawQuad(At(Sky(), {160, 120}, {320, 240}));
             r.DrawQuad(At(Art(), {150, 130}, {200, 150}));
         }},
        {"a sky shorter than the canvas leaves the clear below it",
         [](Renderer& r) {
             r.Clear({0, 1, 0, 1});
             // This covers rows 0 to 199 and leaves the clear showing in the last 40.
             r.DrawQuad(At(Sky(), {160, 100}, {320, 200}));
         }},
        {"one picture drawn at one size over frames (its resampled copy), off the canvas too",
         [](Renderer& r) {
             r.Clear({0.1f, 0.1f, 0.1f, 1});
             // Each copy moves 41 down, so they fall at different heights across the canvas; the
             // last is centred at (280, 225) and ends just inside the bottom.
             for (int i = 0; i < 6; ++i) r.DrawQuad(At(Art(), {30.f + 50 * i, 20.f + 41 * i}, {37, 29}));
             // This one runs past the right side (310 + 18.5) and past the bottom (235 + 14.5).
             r.DrawQuad(At(Art(), {310, 235}, {37, 29}));
         }},
        {"rotated, mirrored, tinted and additive quads across band edges",
         [](Renderer& r) {
             r.Clear({0.2f, 0.2f, 0.25f, 1});
             // The negative width mirrors the picture.
             Quad q = At(Art(), {100, 120}, {-90, 170}, 33);
             q.tint = {1, 0.6f, 0.4f, 0.8f};
             r.DrawQuad(q);
             q = At(Pixels(), {220, 110}, {64, 190}, -12);
             q.blend = BlendMode::Additive;
             r.DrawQuad(q);
             Quad solid;
             solid.center = {160, 60}, solid.size = {300, 9}, solid.rotation = 4;
             solid.tint = {0, 0.5f, 1, 0.5f};
             r.DrawQuad(solid);
         }},
        {"fills and fans under nested clips",
         [](Renderer& r) {
             r.Clear({0, 0, 0, 1});
             r.PushClip({20, 25, 200, 170});
             r.FillRect({0, 0, 320, 240}, {0.9f, 0.8f, 0.1f, 0.5f});
             Fan(r, {120, 110}, 90, 24, {0.1f, 0.9f, 0.3f, 1}, BlendMode::Normal);
             // The inner clip covers x = 60 to 100 and y = 70 to 190, wholly inside the outer one,
             // so the red fill must stay within it.
             r.PushClip({60, 70, 40, 120});
             r.FillRect({0, 0, 320, 240}, {1, 0, 0, 1}, BlendMode::Additive);
             r.PopClip();
             r.PopClip();
             // Both clips are popped by now, so this fan is cut by the canvas alone; it reaches x
             // = 330 and y = 242.
             Fan(r, {260, 200}, 70, 9, {1, 1, 1, 0.4f}, BlendMode::Additive);
         }},
        {"textured and shaded triangles spanning every band",
         [](Renderer& r) {
             r.Clear({0.05f, 0.05f, 0.05f, 1});
             std::vector<Vertex> v{{{10, 5}, {1, 1, 1, 1}, {0, 0}},
                                   {{300, 20}, {1, 1, 1, 1}, {1, 0}},
                                   {{290, 235}, {1, 1, 1, 1}, {1, 1}},
                                   {{20, 220}, {1, 1, 1, 1}, {0, 1}}};
             r.DrawGeometry(Art().get(), v, {0, 1, 2, 0, 2, 3}, BlendMode::Normal);
             std::vector<Vertex> shaded{{{160, 0}, {1, 0, 0, 1}, {0, 0}},
                                        {{319, 239}, {0, 1, 0, 0.5f}, {1, 1}},
                                        {{0, 200}, {0, 0, 1, 1}, {0, 1}}};
             r.DrawGeometry(Pixels().get(), shaded, {0, 1, 2}, BlendMode::Normal);
             r.DrawGeometry(nullptr, shaded, {}, BlendMode::Additive);
         }},
    };
}

Image Draw(int threads, const Scene& s) {
    // The thread count is set just around the creation of the renderer, which has to take it then.
    // Going back to 0 keeps the choice from reaching renderers made later.
    SetSoftwareDrawThreads(threads);
    auto r = CreateSoftwareRenderer(320, 240);
    SetSoftwareDrawThreads(0);
    Image out;
    // Twice, as frames: the second finds the copies the first left.
    for (int frame = 0; frame < 2; ++frame) {
        s.draw(*r);
        // The pixels are read before Present ends the frame. The second pass overwrites the first,
        // so the caller gets the frame drawn with the copies already in place.
        EXPECT_TRUE(r->ReadPixels(out));
        r->Present();
    }
    return out;
}

// Counts pixels whose red, green or blue differ; alpha is not compared. It walks the length of the
// first image, so the caller must check that the sizes match.
size_t Differing(const Image& a, const Image& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel &p = a.pixels[i], &q = b.pixels[i];
        n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
    return n;
}

TEST(Bands, EveryThreadCountDrawsTheOneThreadFrame) {
    static_assert(240 >= kBandedMinHeight, "the canvas must be drawn in bands");
    for (const Scene& s : Scenes()) {
        // The frame from one thread is the reference; the others must equal it exactly, with no
        // tolerance.
        const Image alone = Draw(1, s);
        for (int threads : {2, 3, 4, 7}) {
            const Image banded = Draw(threads, s);
            ASSERT_EQ(banded.pixels.size(), alone.pixels.size());
            EXPECT_EQ(Differing(banded, alone), 0u) << s.name << ", " << threads << " threads";
        }
    }
}

TEST(Bands, ATextureLetGoOfAfterItsDrawStillShows) {
    SetSoftwareDrawThreads(4);
    auto r = CreateSoftwareRenderer(320, 240);
    SetSoftwareDrawThreads(0);
    r->Clear({0, 0, 0, 1});
    {
        // This is the sole owner and it ends with the block, so the renderer itself must keep the
        // texture until the pixels are read.
        TexturePtr red = Opaque(4, 4);
        r->DrawQuad(At(red, {160, 120}, {40, 40}));
    }  // the frame is drawn later, when read back
    Image out;
    ASSERT_TRUE(r->ReadPixels(out));
    // The quad covers x and y from 140 to 180: its middle shows the texture's blue of 200, and
    // (10, 10) shows the black clear.
    EXPECT_EQ(out.at(160, 120).b, 200);
    EXPECT_EQ(out.at(10, 10).b, 0);
}

TEST(Bands, AClipSetBeforeTheFrameHoldsForItsFirstDraws) {
    for (int threads : {1, 4}) {
        SetSoftwareDrawThreads(threads);
        auto r = CreateSoftwareRenderer(320, 240);
        SetSoftwareDrawThreads(0);
        r->Clear({0, 0, 0, 1});
        Image out;
        ASSERT_TRUE(r->ReadPixels(out));  // a frame ends with the clip still pushed
        r->PushClip({0, 0, 100, 100});
        // Reading with the clip set and nothing new drawn must not lose the clip; the fill that
        // follows still has to stay inside the 100 square.
        ASSERT_TRUE(r->ReadPixels(out));
        r->FillRect({0, 0, 320, 240}, {1, 1, 1, 1});
        ASSERT_TRUE(r->ReadPixels(out));
        r->PopClip();
        // The white fill covers the whole canvas, so (50, 50) inside the clip turns white while
        // (200, 200) keeps the black of the clear.
        EXPECT_EQ(out.at(50, 50).r, 255) << threads << " threads";
        EXPECT_EQ(out.at(200, 200).r, 0) << threads << " threads";
    }
}

}  // namespace
}  // namespace eng
