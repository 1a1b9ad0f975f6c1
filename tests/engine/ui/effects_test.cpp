// What screen effects need of the UI: animator alpha and colour keys reaching labels, images and
// canvas groups, label shadows and outlines drawn behind the glyphs, mirrored images.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/AssetPath.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Checks effects at two points: in the component fields that animator curves write, and in the
// quads a draw sends to the renderer. The animator test plays this JSON clip from a temporary
// asset folder and reads colours and alphas at chosen times. The text and image tests draw through
// Quads and look at the recorded calls in draw order, where a lower index lies further back. Curve
// paths name children of the animated object, so the boxes in the test must carry the same names.
const char* kFade = R"({
  "states": [{"name": "show", "length": 1, "curves": [
    {"path": "Label", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
    {"path": "Group", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
    {"path": "Tint", "property": "color", "keys": [{"time": 0, "value": "#ff000080"}, {"time": 1, "value": "#0000ffff"}]}
  ]}]
})";

// Points the global asset root at a folder of its own for each test. The process id in the folder
// name keeps parallel test processes apart, and the old root is saved before it is replaced so
// that TearDown can put it back.
class EffectsTest : public UiTest {
protected:
    std::filesystem::path dir;
    std::string oldRoot;
    void SetUp() override {
        UiTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("ui_fx_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Test");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(dir / "Test/fade.json") << kFade;
        oldRoot = AssetRoot();
        SetAssetRoot(dir.string());
    }
    void TearDown() override {
        SetAssetRoot(oldRoot);
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }
    // The quads one draw of the canvases makes.
    static std::vector<DrawCall> Quads() {
        // The size matches the display size set by the UI fixture, so one canvas unit is one pixel
        // in the recorded quads.
        NullRenderer r(1920, 1080);
        UpdateLayout();
        DrawAll(r);
        std::vector<DrawCall> out;
        // Calls are copied out because the renderer that holds them dies with this function.
        for (auto& c : r.calls())
            if (c.kind == DrawCall::Quad) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(EffectsTest, AnimatorKeysFadeLabelsImagesAndGroups) {
    GameObject* fx = Box("Fx", canvas->gameObject(), {0, 0}, {400, 400}, false);
    auto* label = Box("Label", fx, {0, 0}, {300, 80}, false)->AddComponent<Text>();
    label->color = {1, 1, 0, 1};
    auto* group = Box("Group", fx, {0, 0}, {300, 80}, false)->AddComponent<CanvasGroup>();
    auto* tint = Box("Tint", fx, {0, 0}, {50, 50})->GetComponent<ui::Image>();
    auto* an = fx->AddComponent<Animator>();
    // Resolves to Test/fade.json under the temporary asset root.
    an->controller = "Test/fade";
    ASSERT_TRUE(an->Play("show"));
    // No step has run since Play, so Play itself applies the keys at time 0.
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    EXPECT_FLOAT_EQ(label->color.r, 1.f);  // alpha keys leave the colour alone
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_NEAR(tint->color.r, 1.f, 1e-3f);
    // The alpha byte in #ff000080 is hexadecimal 80, which is 128 of 255.
    EXPECT_NEAR(tint->color.a, 128 / 255.f, 1e-3f);
    an->SetPlaybackTime(0.5f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    an->SetPlaybackTime(1);
    EXPECT_FLOAT_EQ(label->color.a, 1.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_NEAR(tint->color.b, 1.f, 1e-3f);
}

TEST_F(EffectsTest, ShadowAndOutlineDrawBehindTheGlyphsInTheirColours) {
    auto* t = Box("T", canvas->gameObject(), {0, 0}, {600, 120}, false)->AddComponent<Text>();
    t->SetText("KO");
    t->color = {1, 1, 1, 1};
    // The unstyled draw gives the glyph position that the styled quads are measured against.
    auto plain = Quads();
    ASSERT_EQ(plain.size(), 1u);
    t->shadowColor = {0, 0, 0, 0.5f};
    t->outlineColor = {1, 0, 0, 1};
    t->outlineWidth = 4;
    auto styled = Quads();
    ASSERT_EQ(styled.size(), 10u);  // shadow, eight outline copies, the glyphs
    EXPECT_FLOAT_EQ(styled[0].quad.tint.a, 0.5f);
    EXPECT_FLOAT_EQ(styled[0].quad.tint.r, 0.f);
    // The shadow moves right and down on screen; the outline copies ring the glyphs.
    EXPECT_GT(styled[0].quad.center.x, plain[0].quad.center.x);
    // Quad y grows downwards, so a larger y is lower on screen.
    EXPECT_GT(styled[0].quad.center.y, plain[0].quad.center.y);
    for (size_t i = 1; i < 9; ++i) {
        EXPECT_FLOAT_EQ(styled[i].quad.tint.r, 1.f);
        EXPECT_FLOAT_EQ(styled[i].quad.tint.g, 0.f);
        // Each copy lies at the outline width from the glyphs in a straight line, diagonal copies
        // included: the distance is 4, not 4 on both axes.
        float d = (styled[i].quad.center - plain[0].quad.center).magnitude();
        EXPECT_NEAR(d, 4.f, 0.01f);  // 1 pixel per unit at 1920x1080
    }
    EXPECT_FLOAT_EQ(styled[9].quad.tint.g, 1.f);
    EXPECT_EQ(styled[9].quad.center, plain[0].quad.center);
    // A fading label fades its shadow and outline with it.
    t->color.a = 0.5f;
    auto faded = Quads();
    // The label's alpha multiplies the style's own: 0.5 * 0.5 = 0.25 for the shadow and 1 * 0.5 =
    // 0.5 for the outline.
    EXPECT_FLOAT_EQ(faded[0].quad.tint.a, 0.25f);
    EXPECT_FLOAT_EQ(faded[1].quad.tint.a, 0.5f);
}

TEST_F(EffectsTest, FlippedImagesDrawMirrored) {
    auto* img = Box("Portrait", canvas->gameObject(), {0, 0}, {200, 200})->GetComponent<ui::Image>();
    // The checked at() fails the test with an exception if nothing was drawn.
    EXPECT_FALSE(Quads().at(0).quad.flipX);
    img->flipX = true;
    EXPECT_TRUE(Quads().at(0).quad.flipX);
}
