// A battle frame drawn by the engine's software rasterizer looks like the one SDL's own software
// renderer draws (the reference it replaced): every stage, with the fighters, their effects and
// particles, at the closest and the widest camera zoom; drawn on several threads, it is the
// one-thread frame byte for byte.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "../battle/BattleFixture.h"
#include "dev/BattleAutoPilot.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

namespace {

struct Difference {
    double mean = 0;  // mean over pixels of the largest channel difference, 0..255
    double far = 0;   // share of pixels more than 48 apart
};

Difference Compare(const eng::Image& a, const eng::Image& b) {
    Difference d;
    size_t n = a.pixels.size(), farCount = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const eng::Pixel &p = a.pixels[i], &q = b.pixels[i];
        int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        sum += m;
        if (m > 48) ++farCount;
    }
    d.mean = n ? sum / double(n) : 0;
    d.far = n ? double(farCount) / double(n) : 0;
    return d;
}

struct Shot {
    int stage;
    float seconds;       // of play before the frame
    float orthographic;  // camera zoom of the frame
};

class StagePictureTest : public BattleTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(StagePictureTest, RasterizerFrameLooksLikeTheReference) {
    const Shot& c = GetParam();
    BattleManager* m = Begin({0, 2}, {4, 5}, GameMode::VERSUS, c.stage);
    ASSERT_TRUE(m) << "stage " << c.stage;
    m->gameObject()->AddComponent<BattleAutoPilot>()->chargeForUltimates = true;
    Seconds(c.seconds);
    eng::Camera::main()->orthographicSize = c.orthographic;
    eng::SetSoftwareDrawThreads(4);
    auto mine = eng::CreateSoftwareRenderer(1280, 720);
    auto reference = eng::CreateSdlSoftwareRenderer(1280, 720);
    eng::Image a, b;
    eng::RenderWorld(*mine);
    eng::RenderWorld(*reference);
    ASSERT_TRUE(mine->ReadPixels(a));
    ASSERT_TRUE(reference->ReadPixels(b));
    eng::SetSoftwareDrawThreads(1);  // then back to the default
    auto alone = eng::CreateSoftwareRenderer(1280, 720);
    eng::SetSoftwareDrawThreads(0);
    eng::Image one;
    eng::RenderWorld(*alone);
    ASSERT_TRUE(alone->ReadPixels(one));
    ASSERT_EQ(one.pixels.size(), a.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        differing += !(a.pixels[i].r == one.pixels[i].r && a.pixels[i].g == one.pixels[i].g &&
                       a.pixels[i].b == one.pixels[i].b);
    EXPECT_EQ(differing, 0u) << "pixels apart between the banded and the one-thread frame";
    Difference d = Compare(a, b);
    std::string name = "stage" + std::to_string(c.stage) + "_at" + std::to_string(int(c.seconds)) + "s";
    // A sub-pixel edge here and there; a shifted, missing or wrongly blended layer is far more.
    EXPECT_LT(d.mean, 2.0) << name;
    EXPECT_LT(d.far, 0.01) << name;
    if (HasFailure()) {
        auto dir = std::filesystem::temp_directory_path();
        eng::SavePng(a, (dir / ("korvane_" + name + "_raster.png")).string());
        eng::SavePng(b, (dir / ("korvane_" + name + "_reference.png")).string());
        ADD_FAILURE() << "frames written to " << dir.string() << "/korvane_" << name << "_*.png";
    }
}

// Every stage at the closest and the widest zoom, and one in between with ki effects in play.
INSTANTIATE_TEST_SUITE_P(Stages, StagePictureTest,
                         ::testing::Values(Shot{0, 3, 52}, Shot{1, 6, 70}, Shot{2, 3, 52}, Shot{3, 6, 70},
                                           Shot{1, 9, 58}, Shot{0, 12, 64}));

}  // namespace
