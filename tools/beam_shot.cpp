// Renders a beam clash to a PNG: two fighter bodies on a stage, each with a contest beam (or a
// stretching beam) from its hands, pushed against each other for some frames. For looking at
// the beam pieces, the stretched and scrolling middle and the glows.
// beam_shot <stage> <left level> <right level> [out.png] [frames] [KiWave|KiWaveNew]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "StageShot.h"
#include "engine/core/World.h"
#include "skills/SkillSpawn.h"
#include "skills/beam/KiWave.h"
#include "skills/beam/KiWaveNew.h"

using namespace eng;

namespace {
// A beam at the hands (12 ahead, 25 above the feet), started without an owner: the tool moves it.
GameObject* PlaceBeam(const std::string& path, float x, float y, bool facingRight) {
    GameObject* tpl = Resources::LoadTemplate(path);
    if (!tpl) return nullptr;
    GameObject* g = Instantiate(tpl);
    g->transform()->SetLocalScale(g->transform()->localScale() * 20.f);
    g->transform()->SetPosition({x, y, 0});
    skills::PointRightAxis(g->transform(), {facingRight ? 1.f : -1.f, 0});
    if (auto* b = g->GetComponent<BaseSkill>()) b->StartSkill(nullptr);
    return g;
}

template <class Beam>
void Push(GameObject* a, GameObject* b, float gap) {
    Beam* l = a ? a->GetComponent<Beam>() : nullptr;
    Beam* r = b ? b->GetComponent<Beam>() : nullptr;
    if (!l || !r) return;
    // Grow until the tips meet, then push: the left side slowly wins.
    bool met = l->currentDistance + r->currentDistance >= gap;
    if (met) {
        l->OppenentPushSpeed(r->currentSpeed);
        r->OppenentPushSpeed(l->currentSpeed);
    }
    l->Move();
    r->Move();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: beam_shot <stage> <left level> <right level> [out.png] [frames] [KiWave|KiWaveNew]\n");
        return 2;
    }
    std::string out = argc > 4 ? argv[4] : "beam_shot.png";
    int frames = argc > 5 ? std::atoi(argv[5]) : 90;
    std::string kind = argc > 6 ? argv[6] : "KiWave";
    auto slug = [](std::string level) { return level.substr(0, level.find('_')); };
    stage_shot::Scene scene = stage_shot::Open(argv[1]);
    if (!scene.renderer) return 1;
    float ground = scene.ground;
    const float x = 62;
    stage_shot::PlaceBody(argv[2], -x, true, ground, "ultimate_skill_loop");
    stage_shot::PlaceBody(argv[3], x, false, ground, "ultimate_skill_loop");
    GameObject* left = PlaceBeam("Skills/" + kind + "/" + slug(argv[2]), -x + 12, ground + 25, true);
    GameObject* right = PlaceBeam("Skills/" + kind + "/" + slug(argv[3]), x - 12, ground + 25, false);
    if (!left || !right) return 1;
    if (auto* l = left->GetComponent<KiWave>()) l->OwnerPushSpeed(6);
    if (auto* l = left->GetComponent<KiWaveNew>()) l->OwnerPushSpeed(20);
    float gap = 2 * (x - 12);
    for (int i = 0; i < frames; ++i) {
        if (kind == "KiWave") Push<KiWave>(left, right, gap);
        else Push<KiWaveNew>(left, right, gap);
        World::Get().Step(1.f / 60.f, i + 1 == frames);
    }
    if (!SaveScreenshot(*scene.renderer, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
