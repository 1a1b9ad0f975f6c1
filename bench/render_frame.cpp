// Frame time of a battle-sized scene: two skeleton-like groups of 24 rotated parts, 200
// additive particles and 20 cached text labels, on the software and the null renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/Text.h"

namespace {

using namespace eng;

SpritePtr Limb() {
    std::string error;
    return SpriteFromRecipe(nlohmann::json::parse(R"({"size":[24,64],"shapes":[
        {"type":"capsule","from":[12,12],"to":[12,52],"radius":11,"fill":"#e0c090","outline":{"color":"#202020","width":2}}]})"),
                            "limb", error);
}

// Positions and angles depend only on the indices and the frame number, so both renderers get the
// same scene for the same frame.
void DrawFrame(Renderer& r, const Sprite& limb, const Sprite& dot, const std::vector<TexturePtr>& labels,
               int frame) {
    r.BeginFrame();
    r.Clear({0.2f, 0.3f, 0.5f, 1});
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 24; ++i) {
            // Each side is six columns 30 apart and four rows 40 apart: part 23 of side 1 is
            // placed at x = 880 + 150 = 1030, y = 300 + 120 = 420.
            Quad q = SpriteQuad(limb, {400.f + side * 480 + (i % 6) * 30, 300.f + (i / 6) * 40}, {24, 64},
                                side == 1);
            // Part 10 in frame 5 gets (370 + 15) % 360 = 25, so neighbouring parts differ in angle
            // and all of them turn by 3 a frame.
            q.rotation = float((i * 37 + frame * 3) % 360);
            r.DrawQuad(q);
        }
    }
    for (int i = 0; i < 200; ++i) {
        float a = i * 0.7f + frame * 0.05f;
        // Each particle moves on its own ellipse around (640, 360), reaching 100 to 299 sideways
        // and 80 up and down.
        Quad q = SpriteQuad(dot, {640 + std::cos(a) * (100 + i), 360 + std::sin(a) * 80}, {16, 16});
        q.blend = BlendMode::Additive;
        q.tint = {0.4f, 0.8f, 1, 0.8f};
        r.DrawQuad(q);
    }
    for (size_t i = 0; i < labels.size(); ++i)
        text::DrawRun(r, labels[i], {20.f + (i % 4) * 300, 20.f + (i / 4) * 30}, Color::white());
    r.Present();
}

void Run(benchmark::State& state, std::unique_ptr<Renderer> r) {
    log::SetConsoleLevel(log::Level::Warning);
    SpritePtr limb = Limb();
    SpritePtr dot = ParticleSystem::GlowDot();
    std::vector<TexturePtr> labels;
    // The labels are rendered once here, so the loop measures drawing finished textures, not
    // making text.
    for (int i = 0; i < 20; ++i)
        labels.push_back(text::RenderRun("Fighter " + std::to_string(i) + "  HP 1200", 22, i % 2));
    int frame = 0;
    // The rising frame number turns the limbs and moves the particles between iterations; the
    // labels stay put.
    for (auto _ : state) DrawFrame(*r, *limb, *dot, labels, frame++);
}

void BM_BattleFrameSoftware(benchmark::State& s) {
    Run(s, CreateSoftwareRenderer(1280, 720));
}
void BM_BattleFrameNull(benchmark::State& s) {
    Run(s, CreateNullRenderer(1280, 720));
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
