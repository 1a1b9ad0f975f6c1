// Back ends: software pixels (probe table), headless vs windowed byte identity, screenshots,
// clip nesting and the null renderer's record.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Draws one small scene of fills, quads, clips and blends through the software, windowed SDL and
// null renderers and checks what each yields. Checker builds a texture in CPU memory, DrawScene
// sends the same calls to whichever renderer it is given, and the tests then read pixels back or
// inspect the recorded calls. Pixels are read after drawing and before any present. The texture is
// shared, so it may be drawn by a second renderer or outlive the first. The null renderer has no
// pixels and keeps a list of calls with their clip.
TexturePtr Checker() {
    Image img(4, 4);
    // Red where x and y fall in the same half, so (0,0) and (3,3) are red while (3,0) and (0,3)
    // are blue. Left and right differ in every row, which is what makes a horizontal flip visible.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.at(x, y) = (x < 2) == (y < 2) ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
    auto t = std::make_shared<Texture>(img, "checker");
    // Without smoothing the 2x scaled texels keep hard edges, so probes near a colour change read
    // pure red or blue.
    t->smooth = false;
    return t;
}

// A small frame touching every primitive.
void DrawScene(Renderer& r, const TexturePtr& tex) {
    r.Clear({0.2f, 0.2f, 0.2f, 1});
    r.FillRect({4, 4, 8, 8}, {0, 1, 0, 1});
    r.FillRect({4, 4, 8, 8}, {1, 0, 0, 0.5f});              // half over green
    Quad q;
    // The quad takes a plain pointer, so the caller's tex has to stay alive while the quad is
    // drawn.
    q.texture = tex.get();
    q.center = {32, 8};
    q.size = {8, 8};
    r.DrawQuad(q);                                            // 4x4 checker scaled 2x
    q.center = {48, 8};
    // The quad spans x 44 to 52. Pixel 45 would sample the red texel 0, but flipped it samples the
    // blue texel 3.
    q.flipX = true;
    r.DrawQuad(q);
    Quad add;
    add.center = {16, 32};
    add.size = {8, 8};
    add.tint = {0.5f, 0.5f, 0.5f, 1};
    // The background is 0.2 and the tint 0.5, so the sum is 0.7, or about 179 of 255.
    add.blend = BlendMode::Additive;
    r.DrawQuad(add);                                          // grey + grey, solid additive
    r.PushClip({36, 28, 4, 4});
    r.FillRect({30, 22, 20, 20}, {1, 1, 0, 1});               // only the clip shows
    // The pop has to come before the bar: the clip covers x 36 to 40, and the bar at x 56 would
    // vanish under it.
    r.PopClip();
    Quad rot;
    rot.center = {56, 40};
    rot.size = {10, 2};
    // The 10 by 2 bar turns about its centre and covers x 55 to 57, y 35 to 45. Pixel (56,37) is
    // then white, and (60,40), which the unturned bar would cover, stays background.
    rot.rotation = 90;
    rot.tint = {1, 1, 1, 1};
    r.DrawQuad(rot);                                          // a vertical bar
}

// One pixel to read and the colour wanted there; what is printed when the channel check fails.
struct Probe {
    int x, y;
    Pixel expect;
    const char* what;
};

TEST(SoftwareRenderer, DrawsTheExpectedPixels) {
    auto r = CreateSoftwareRenderer(64, 48);
    ASSERT_TRUE(r);
    auto tex = Checker();
    DrawScene(*r, tex);
    Image img;
    ASSERT_TRUE(r->ReadPixels(img));
    ASSERT_EQ(img.width, 64);
    // Stops here on a wrong size, since the probe coordinates below assume 64 by 48.
    ASSERT_EQ(img.height, 48);
    const Probe probes[] = {
        {0, 0, {51, 51, 51, 255}, "background"},
        {8, 8, {128, 127, 0, 255}, "half red over green"},
        {29, 5, {255, 0, 0, 255}, "checker top-left red"},
        {34, 5, {0, 0, 255, 255}, "checker top-right blue"},
        {45, 5, {0, 0, 255, 255}, "flipped: top-left blue"},
        {50, 5, {255, 0, 0, 255}, "flipped: top-right red"},
        {16, 32, {179, 179, 179, 255}, "additive grey on grey"},
        {37, 29, {255, 255, 0, 255}, "inside the clip"},
        {33, 29, {51, 51, 51, 255}, "outside the clip"},
        {56, 37, {255, 255, 255, 255}, "rotated bar is vertical"},
        {60, 40, {51, 51, 51, 255}, "rotated bar left its horizontal span"},
    };
    for (const Probe& p : probes) {
        Pixel got = img.at(p.x, p.y);
        // Blending may round either way: half red is 127.5, so 127 and 128 both have to pass.
        // Alpha is compared exactly, because translucent fills over an opaque background must
        // leave it opaque.
        EXPECT_NEAR(got.r, p.expect.r, 2) << p.what;
        EXPECT_NEAR(got.g, p.expect.g, 2) << p.what;
        EXPECT_NEAR(got.b, p.expect.b, 2) << p.what;
        EXPECT_EQ(got.a, 255) << p.what;
    }
}

TEST(SoftwareRenderer, HeadlessAndWindowedFramesAreIdentical) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    Image windowed, headless;
    auto tex = Checker();
    {
        auto r = CreateSdlRenderer(w, false);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->width(), 64);
        r->BeginFrame();
        DrawScene(*r, tex);
        // Read before Present, as SDL treats the back buffer as invalid once it has been
        // presented.
        ASSERT_TRUE(r->ReadPixels(windowed));
        r->Present();
    }
    {
        auto r = CreateSoftwareRenderer(64, 48);
        DrawScene(*r, tex);  // the texture moves to the new renderer
        ASSERT_TRUE(r->ReadPixels(headless));
    }
    // Both renderers ended with their scopes above, so nothing still draws to the window when it
    // goes. The two images are plain memory and can be compared afterwards.
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(windowed.pixels == headless.pixels);
}

// The scene is larger than this 32 by 16 target, so part of it is cut off. That does no harm, as
// the file is compared with the frame read from the same renderer.
TEST(SoftwareRenderer, ScreenshotRoundTripsThroughPng) {
    auto r = CreateSoftwareRenderer(32, 16);
    auto tex = Checker();
    DrawScene(*r, tex);
    Image frame;
    ASSERT_TRUE(r->ReadPixels(frame));
    auto path = std::filesystem::temp_directory_path() / "korvane_render_shot.png";
    ASSERT_TRUE(SaveScreenshot(*r, path.string()));
    Image back = LoadImageFile(path.string());
    // Removed before the comparisons, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 32);
    EXPECT_TRUE(back.pixels == frame.pixels);
}

// Passing means reaching the end: a texture destructor that used the dead renderer would crash
// instead of failing an expectation.
TEST(SoftwareRenderer, TextureOutlivesItsRenderer) {
    auto tex = Checker();
    { auto r = CreateSoftwareRenderer(8, 8); DrawScene(*r, tex); }
    // The back-end slot now points at a dead renderer; dropping the texture must not touch it.
    tex.reset();
    SUCCEED();
}

TEST(NullRenderer, RecordsCallsWithTheirClip) {
    NullRenderer r(100, 50);
    EXPECT_FALSE(r.ReadPixels(*std::make_unique<Image>()));
    r.Clear(Color::black());
    // The two clips overlap in x 40 to 60 and y 10 to 20, which gives the expected {40, 10, 20,
    // 10}.
    r.PushClip({10, 10, 50, 50});
    r.PushClip({40, 0, 100, 20});  // nests: intersects with the outer clip
    Quad q;
    // This point lies outside the clip, yet the quad is still expected in the record: the null
    // renderer notes the clip and does not cull.
    q.center = {5, 5};
    q.blend = BlendMode::Additive;
    r.DrawQuad(q);
    r.PopClip();
    r.PopClip();
    r.DrawLine({0, 0}, {10, 0}, Color::red(), 3);
    r.DrawRect({0, 0, 10, 10}, Color::red(), 2);

    const auto& c = r.calls();
    // One clear, one quad, one line and four outline sides; pushing and popping clips adds no
    // entries.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, DrawCall::Clear);
    EXPECT_EQ(c[1].kind, DrawCall::Quad);
    EXPECT_EQ(c[1].blend, BlendMode::Additive);
    EXPECT_TRUE(c[1].clipped);
    EXPECT_EQ(c[1].clip, (Rect{40, 10, 20, 10}));
    EXPECT_EQ(c[2].kind, DrawCall::Geometry);  // the line
    EXPECT_FALSE(c[2].clipped);
    // A thick line is a rectangle made of two triangles, hence six vertices.
    EXPECT_EQ(c[2].vertexCount, 6);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(c[i].kind, DrawCall::FillRect);  // the outline's four sides

    auto path = std::filesystem::temp_directory_path() / "korvane_null_shot.png";
    EXPECT_FALSE(SaveScreenshot(r, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A long headless run keeps one frame's calls: the recording neither grows nor reallocates
// once the first frames are drawn.
TEST(NullRenderer, RecordingHoldsOneFrame) {
    NullRenderer r(100, 50);
    auto frame = [&r](int quads) {
        r.BeginFrame();
        r.Clear(Color::black());
        for (int i = 0; i < quads; ++i) r.DrawQuad(Quad{});
        r.Present();
    };
    for (int f = 0; f < 10; ++f) frame(200);
    // Taken after ten frames, when the buffer has settled. An equal capacity after 20000 more
    // frames shows that storage is reused.
    const size_t capacity = r.calls().capacity();
    for (int f = 0; f < 20000; ++f) frame(200);
    EXPECT_EQ(r.calls().size(), 201u);
    EXPECT_EQ(r.calls().capacity(), capacity);
    frame(3);
    EXPECT_EQ(r.calls().size(), 4u) << "the last frame's calls stay readable";
    // 10 + 20000 + 1 presents; the counter runs on while the call list starts over.
    EXPECT_EQ(r.presentedFrames(), 20011);
}

}  // namespace
}  // namespace eng
