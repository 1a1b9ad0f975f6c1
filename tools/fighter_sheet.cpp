// Contact sheet of the fighter body: every animation at a few moments in one skin, as a PNG, for
// looking at poses without a running game. fighter_sheet [skin] [out.png] [name,name,...]
#include <cstdio>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

using namespace eng;

int main(int argc, char** argv) {
    std::string skin = argc > 1 ? argv[1] : "kai_0";
    std::string out = argc > 2 ? argv[2] : "fighter_sheet.png";
    auto data = anim::LoadSkeletonData("Skeletons/fighter");
    if (!data) return 1;
    std::string only = argc > 3 ? "," + std::string(argv[3]) + "," : "";
    auto wanted = [&](const std::string& n) { return only.empty() || only.find("," + n + ",") != std::string::npos; };
    int rows = 0;
    for (const auto& a : data->animations) rows += wanted(a.name);
    const int cell = only.empty() ? 120 : 200, cols = 5;  // moments per animation
    const float ppu = cell * 0.375f;
    auto r = CreateSoftwareRenderer(cell * cols + 150, cell * rows);
    r->Clear({0.93f, 0.93f, 0.9f, 1});
    int row = 0;
    for (const auto& a : data->animations) {
        if (!wanted(a.name)) continue;
        for (int c = 0; c < cols; ++c) {
            anim::Skeleton sk(data);
            sk.SetSkin(skin);
            anim::AnimationState s(data);
            s.SetAnimation(0, a.name, false);
            s.Update(a.duration * c / (cols - 1));
            s.Apply(sk);
            sk.UpdateWorldTransform();
            float ox = 150 + c * cell + cell * 0.5f, oy = (row + 1) * cell - 10.f;
            r->FillRect({150.f + c * cell, oy, float(cell), 1}, {0.4f, 0.4f, 0.4f, 1});
            anim::DrawSkeleton(*r, sk, [&](Vector2 p) { return Vector2{ox + p.x * ppu, oy - p.y * ppu}; });
        }
        text::DrawRun(*r, text::RenderRun(a.name, 14), {4.f, row * cell + cell * 0.5f}, {0, 0, 0, 1});
        ++row;
    }
    if (!SaveScreenshot(*r, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
