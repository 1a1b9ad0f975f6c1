// Renders one stage with two fighter bodies standing on its floor, after some frames of play,
// to a PNG: for looking at proportions, colours and the floor under the feet.
// stage_shot <stage prefab> <left body> <right body> [out.png] [frames] [animation]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "StageShot.h"
#include "engine/core/World.h"

using namespace eng;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: stage_shot <stage> <left body> <right body> [out.png] [frames] [animation]\n");
        return 2;
    }
    std::string out = argc > 4 ? argv[4] : "stage_shot.png";
    int frames = argc > 5 ? std::atoi(argv[5]) : 30;
    std::string anim = argc > 6 ? argv[6] : "";
    stage_shot::Scene scene = stage_shot::Open(argv[1]);
    if (!scene.renderer) return 1;
    stage_shot::PlaceBody(argv[2], -28, true, scene.ground, anim);
    stage_shot::PlaceBody(argv[3], 28, false, scene.ground, anim);

    for (int i = 0; i < frames; ++i) World::Get().Step(1.f / 60.f, i + 1 == frames);
    if (!SaveScreenshot(*scene.renderer, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
