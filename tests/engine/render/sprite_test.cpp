// Sprite recipes (pixel probes per shape), grey copies, the sprite cache and asset paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/AssetPath.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRecipe.h"

namespace eng {
namespace {

using nlohmann::json;

// Covers the path from a JSON recipe to a cached sprite: drawing shapes into an image, reporting
// faults in the content, making grey copies and finding files under the asset root. Raster parses
// a recipe, expects no error and returns the image, which ExpectProbes then samples pixel by
// pixel. Content faults come back through an error string with an empty image or a null sprite.
// The asset root and the sprite cache are global, so tests that change the root put the old one
// back.
Image Raster(const char* text) {
    std::string error;
    Image img = RasterizeRecipe(json::parse(text), error);
    EXPECT_EQ(error, "");
    return img;
}

// One pixel and its wanted channels. Colour is left open where alpha should be 0, since it cannot
// be seen there.
struct Probe {
    int x, y;
    int r, g, b, a;  // -1: don't care
};

void ExpectProbes(const Image& img, std::initializer_list<Probe> probes, const char* what) {
    // An empty image has no pixels to index. The assertion leaves only this helper, so the
    // remaining cases still run.
    ASSERT_FALSE(img.empty()) << what;
    for (const Probe& p : probes) {
        const Pixel& px = img.at(p.x, p.y);
        // A difference of up to 3 passes, which leaves room for rounding in gradients and blends;
        // a negative want accepts any value.
        auto near = [](int got, int want) { return want < 0 || std::abs(got - want) <= 3; };
        EXPECT_TRUE(near(px.r, p.r) && near(px.g, p.g) && near(px.b, p.b) && near(px.a, p.a))
            << what << " at " << p.x << "," << p.y << ": " << int(px.r) << " " << int(px.g) << " "
            << int(px.b) << " " << int(px.a);
    }
}

TEST(SpriteRecipe, ShapesLandWhereTheySay) {
    struct Case {
        const char* what;
        const char* recipe;
        // The list only refers to its values, which live as long as the local cases array, so use
        // it in place rather than keeping a copy.
        std::initializer_list<Probe> probes;
    };
    // Shapes are sampled at pixel centres. In the 11-wide gradient, pixel 0 sits at 0.5/11 and
    // reads 12, pixel 5 at 5.5/11 reads 128 and pixel 10 at 10.5/11 reads 243. The ring of radius
    // 10 and width 3 covers distances 7 to 10: pixel (1,10) is 8.5 from the centre and solid,
    // while (5,10) is about 4.5 away and empty. In the last case alpha 0x80 is about 0.502, so red
    // keeps 127 and blue gains 128.
    const Case cases[] = {
        {"disc",
         R"({"size":[20,20],"shapes":[{"type":"circle","fill":"#ff0000"}]})",
         {{10, 10, 255, 0, 0, 255}, {0, 0, -1, -1, -1, 0}, {19, 10, 255, 0, 0, -1}}},
        {"rounded corners are cut",
         R"({"size":[20,10],"shapes":[{"type":"roundedRect","radius":4,"fill":"#00ff00"}]})",
         {{0, 0, -1, -1, -1, 0}, {10, 0, 0, 255, 0, 255}, {10, 5, 0, 255, 0, 255}}},
        {"ring is hollow",
         R"({"size":[20,20],"shapes":[{"type":"ring","radius":10,"width":3,"fill":"#ffffff"}]})",
         {{10, 10, -1, -1, -1, 0}, {1, 10, 255, 255, 255, 255}, {5, 10, -1, -1, -1, 0}}},
        {"capsule",
         R"({"size":[30,10],"shapes":[{"type":"capsule","from":[5,5],"to":[25,5],"radius":4,"fill":"#0000ff"}]})",
         {{15, 5, 0, 0, 255, 255}, {2, 5, 0, 0, 255, 255}, {15, 0, -1, -1, -1, 0}, {0, 0, -1, -1, -1, 0}}},
        {"triangle",
         R"({"size":[20,20],"shapes":[{"type":"triangle","points":[[0,0],[20,0],[0,20]],"fill":"#ffffff"}]})",
         {{3, 3, 255, 255, 255, 255}, {17, 17, -1, -1, -1, 0}}},
        {"linear gradient",
         R"({"size":[11,2],"shapes":[{"type":"rect","fill":{"type":"linear","from":[0,0],"to":[11,0],
            "stops":[[0,"#000000"],[1,"#ffffff"]]}}]})",
         {{0, 0, 12, 12, 12, 255}, {10, 1, 243, 243, 243, 255}, {5, 0, 128, 128, 128, 255}}},
        {"radial gradient",
         R"({"size":[21,21],"shapes":[{"type":"rect","fill":{"type":"radial","center":[10.5,10.5],
            "radius":10,"stops":[[0,"#ff0000"],[1,"#0000ff"]]}}]})",
         {{10, 10, 255, 0, 0, 255}, {0, 10, 0, 0, 255, 255}}},
        {"glow falls off",
         R"({"size":[21,21],"shapes":[{"type":"glow","radius":10,"color":"#ffff00","falloff":1}]})",
         {{10, 10, 255, 255, 0, 255}, {15, 10, 255, 255, 0, 121}, {0, 0, -1, -1, -1, 0}}},
        // A glow as wide as its canvas, with a soft falloff, still leaves the border clear.
        {"glow clears its border",
         R"({"size":[20,20],"shapes":[{"type":"glow","radius":10,"falloff":0.7}]})",
         {{0, 10, -1, -1, -1, 0},
          {10, 0, -1, -1, -1, 0},
          {19, 10, -1, -1, -1, 0},
          {10, 10, 255, 255, 255, 242}}},
        {"elliptical glow",
         R"({"size":[40,20],"shapes":[{"type":"glow","radius":[20,10],"falloff":1}]})",
         {{30, 10, 255, 255, 255, 117}, {20, 5, 255, 255, 255, 134}, {0, 10, -1, -1, -1, 0}}},
        {"outline only",
         R"({"size":[20,20],"shapes":[{"type":"rect","fill":null,"outline":{"color":"#ff0000","width":2}}]})",
         {{0, 10, 255, 0, 0, 255}, {1, 10, 255, 0, 0, 255}, {10, 10, -1, -1, -1, 0}}},
        {"later shapes paint over",
         R"({"size":[10,10],"shapes":[{"type":"rect","fill":"#ff0000"},
            {"type":"rect","rect":[0,0,5,10],"fill":"#0000ff80"}]})",
         {{2, 5, 127, 0, 128, 255}, {7, 5, 255, 0, 0, 255}}},
    };
    for (const Case& c : cases) ExpectProbes(Raster(c.recipe), c.probes, c.what);
}

TEST(SpriteRecipe, ContentFaultsAreReportedNotThrown) {
    // Each recipe is paired with a word its error has to contain, so the message points at the
    // faulty part, such as the unknown shape type or the path that leaves the asset root.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes":[]})", "size"},
        {R"({"size":[0,5]})", "size"},
        {R"({"size":[4,4],"shapes":[{"type":"hexagon"}]})", "hexagon"},
        {R"({"size":[4,4],"shapes":[{"type":"circle","fill":"red"}]})", "fill"},
        {R"({"size":[4,4],"shapes":[{"type":"triangle","points":[[0,0],[1,1]]}]})", "triangle"},
        {R"({"size":[4,4],"shapes":[{"type":"rect","fill":{"type":"conic","stops":[]}}]})", "conic"},
        {R"({"image":"../outside.png"})", "outside"},
    };
    for (auto [text, mention] : cases) {
        std::string error;
        // The recipes are valid JSON, so the parse succeeds and the fault has to come from the
        // content. An exception here would fail the test.
        EXPECT_TRUE(RasterizeRecipe(json::parse(text), error).empty()) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << text << " -> " << error;
    }
}

// A glow that the canvas cuts ends in a hard-edged box: the check names it, and only it.
TEST(SpriteRecipe, GlowOutsideCanvasNamesTheCutGlow) {
    // A glow may touch the border: radius 32 fits a 64-pixel canvas exactly. In the fourth case
    // radius 66 exceeds the half width of 48, and the index is 1 because the circle before it is
    // counted too. The fifth reaches y = 6 - 10 = -4, and the last is too tall with 40 against a
    // half height of 32.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"size":[64,64],"shapes":[{"type":"glow","radius":32}]})", ""},
        {R"({"size":[64,64],"shapes":[{"type":"glow"}]})", ""},
        {R"({"size":[96,140],"shapes":[{"type":"glow","radius":[48,70]}]})", ""},
        {R"({"size":[96,140],"shapes":[{"type":"circle"},{"type":"glow","radius":66}]})", "shapes[1]"},
        {R"({"size":[128,96],"shapes":[{"type":"glow","center":[60,6],"radius":10}]})", "shapes[0]"},
        {R"({"size":[64,64],"shapes":[{"type":"glow","radius":[20,40]}]})", "shapes[0]"},
    };
    for (auto [text, mention] : cases) {
        std::string why = GlowOutsideCanvas(json::parse(text));
        if (!*mention)
            EXPECT_EQ(why, "") << text;
        else
            EXPECT_NE(why.find(mention), std::string::npos) << text << " -> " << why;
    }
}

TEST(SpriteRecipe, SpriteTakesPivotScaleAndBorders) {
    std::string error;
    auto s = SpriteFromRecipe(json::parse(R"({"size":[40,20],"pivot":[0.5,0],"pixelsPerUnit":10,
        "border":[4,5,6,7],"shapes":[{"type":"rect"}]})"),
                              "ui/panel", error);
    ASSERT_TRUE(s) << error;
    // Recipes give the pivot as a fraction and the sprite stores pixels: 0.5 x 40 = 20. The world
    // size is pixels over pixelsPerUnit, so 40 by 20 at 10 is 4 by 2.
    EXPECT_EQ(s->pivot, (Vector2{20, 0}));
    EXPECT_EQ(s->worldSize(), (Vector2{4, 2}));
    EXPECT_EQ(s->border, (SpriteBorder{4, 5, 6, 7}));
    // The size alone makes a valid recipe; the pivot falls back to the middle and the scale to 20
    // pixels per unit.
    auto d = SpriteFromRecipe(json::parse(R"({"size":[40,20]})"), "plain", error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pixelsPerUnit, 20);
    EXPECT_EQ(d->normalizedPivot(), (Vector2{0.5f, 0.5f}));
}

TEST(Grey, KeepsAlphaAndRegionAndIsMadeOnce) {
    Image img(2, 1);
    img.at(0, 0) = {255, 0, 0, 128};
    img.at(1, 0) = {0, 0, 255, 255};
    Image g = MakeGrey(img);
    // The weights are the usual luma ones: 0.299 x 255 gives 76 for red and 0.114 x 255 gives 29
    // for blue. Alpha 128 passes through unchanged.
    EXPECT_EQ(g.at(0, 0), (Pixel{76, 76, 76, 128}));
    EXPECT_EQ(g.at(1, 0), (Pixel{29, 29, 29, 255}));

    auto tex = std::make_shared<Texture>(img, "t");
    // The sprite covers only the right pixel. Its grey copy keeps that rectangle, so the grey
    // texture needs the same layout as the coloured one.
    Sprite s(tex, Rect{1, 0, 1, 1}, {0.5f, 0.5f}, 20, {}, "s");
    auto grey = s.Grey();
    EXPECT_EQ(grey->rect, s.rect);
    EXPECT_EQ(grey->texture->image().at(1, 0), (Pixel{29, 29, 29, 255}));
    // These compare pointers: a second request must return the same copy, and the sprite must
    // share the grey texture its own texture made.
    EXPECT_EQ(s.Grey(), grey);
    EXPECT_EQ(tex->Grey(), grey->texture);
}

// Points the global asset root at a folder of its own for each test and puts the old root back
// afterwards.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = AssetRoot();
        // Per process: CTest runs the cases of this suite in parallel.
        root_ =
            std::filesystem::temp_directory_path() / ("korvane_sprite_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Sprites");
        SetAssetRoot(root_.string());
        // The cache is global too. An entry left from another root could answer for the same
        // sprite path, so it is cleared on both sides of a test.
        ClearSpriteCache();
    }
    void TearDown() override {
        SetAssetRoot(old_);
        ClearSpriteCache();
        std::filesystem::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. The folder has to exist already, and set-up creates only Sprites.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    std::filesystem::path root_;
    std::string old_;
};

TEST_F(SpriteCacheTest, ResolvesRecipesAndPngsAndCaches) {
    Write("Sprites/dot.sprite.json", R"({"size":[8,8],"shapes":[{"type":"circle"}]})");
    Image png(3, 5);
    ASSERT_TRUE(SavePng(png, (root_ / "Sprites/pic.png").string()));
    // A recipe may start from a picture and draw over it.
    Write("Sprites/framed.sprite.json", R"({"image":"Sprites/pic.png","border":[1,1,1,1],
        "shapes":[{"type":"rect","fill":null,"outline":{"width":1}}]})");

    SpritePtr dot = LoadSprite("Sprites/dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->pixelSize(), (Vector2{8, 8}));
    // Equal pointers show that the second load came from the cache rather than from a new raster.
    EXPECT_EQ(LoadSprite("Sprites/dot"), dot);
    SpritePtr pic = LoadSprite("Sprites/pic");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->pixelSize(), (Vector2{3, 5}));
    // The recipe names its picture from the asset root, not from its own folder, and needs no size
    // of its own.
    SpritePtr framed = LoadSprite("Sprites/framed");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->texture->image().at(0, 0).a, 255);
    EXPECT_TRUE(framed->border.any());
    EXPECT_TRUE(LoadSprite("Sprites/pic.png"));
}

// Every failure ends in a null sprite: no file, text that is not JSON, an unknown shape and a path
// that climbs out of the root.
TEST_F(SpriteCacheTest, MissingOrBrokenSpritesReadAsNull) {
    Write("Sprites/bad.sprite.json", "{ not json");
    Write("Sprites/wrong.sprite.json", R"({"size":[4,4],"shapes":[{"type":"star"}]})");
    EXPECT_FALSE(LoadSprite("Sprites/none"));
    EXPECT_FALSE(LoadSprite("Sprites/bad"));
    EXPECT_FALSE(LoadSprite("Sprites/wrong"));
    EXPECT_FALSE(LoadSprite("../etc/passwd.png"));
}

TEST(AssetPathTest, JoinsUnderTheRootAndRefusesToClimbOut) {
    std::string old = AssetRoot();
    SetAssetRoot("/data/assets/");
    EXPECT_EQ(AssetPath("Sprites/a.png"), "/data/assets/Sprites/a.png");
    SetAssetRoot("/data/assets");
    EXPECT_EQ(AssetPath("Sprites/a.png"), "/data/assets/Sprites/a.png");
    // One folder down and two up ends above the root, so the whole path is refused with an empty
    // result. A name that merely starts with two dots, like ..b, is an ordinary folder.
    EXPECT_EQ(AssetPath("a/../../x"), "");
    EXPECT_EQ(AssetPath("/etc/passwd"), "");
    EXPECT_EQ(AssetPath("a/..b/x"), "/data/assets/a/..b/x");
    // The root is shared by the whole process. The checks above do not stop on failure, so this
    // line is still reached.
    SetAssetRoot(old);
}

}  // namespace
}  // namespace eng
