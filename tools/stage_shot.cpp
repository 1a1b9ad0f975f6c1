// Renders one stage with two fighter bodies standing on its floor, after some frames of play,
// to a PNG: for looking at proportions, colours and the floor under the feet.
// stage_shot <stage prefab> <left body> <right body> [out.png] [frames] [animation]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/stage/MapInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {
void LoadLayerNames() {
    auto j = Resources::LoadJson("Settings/Layers");
    if (!j) return;
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.value().is_string()) LayerMask::SetLayerName(std::atoi(it.key().c_str()), it.value().get<std::string>());
}

GameObject* PlaceBody(const std::string& body, float x, bool facingRight, float groundY, const std::string& anim) {
    GameObject* tpl = Resources::LoadTemplate("Bodies/" + body);
    if (!tpl) return nullptr;
    GameObject* holder = GameObject::Create("Fighter_" + body);
    // The fighter's body is mirrored by its x scale; feet at the floor line.
    holder->transform()->SetPosition({x, groundY, 0});
    holder->transform()->SetLocalScale({facingRight ? 20.f : -20.f, 20, 1});
    GameObject* g = Instantiate(tpl, holder->transform());
    if (auto* a = g->GetComponent<SkeletonAnimation>(); a && !anim.empty()) a->animationName = anim;
    return g;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: stage_shot <stage> <left body> <right body> [out.png] [frames] [animation]\n");
        return 2;
    }
    std::string out = argc > 4 ? argv[4] : "stage_shot.png";
    int frames = argc > 5 ? std::atoi(argv[5]) : 30;
    std::string anim = argc > 6 ? argv[6] : "";
    LoadLayerNames();
    auto renderer = CreateSoftwareRenderer(1280, 720);
    InstallRenderPass(renderer.get());
    Camera::SetScreenSize(1280, 720);

    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 36, -30});
    GameObject* camObj = GameObject::Create("Main Camera", rig->transform());
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 56;

    GameObject* stageTpl = Resources::LoadTemplate(std::string("Map/") + argv[1]);
    if (!stageTpl) return 1;
    GameObject* stage = Instantiate(stageTpl, Vector3{0, 0, 0}, Quaternion{});
    auto* map = stage->GetComponent<MapInfo>();
    float ground = map ? map->ground : 0;
    PlaceBody(argv[2], -28, true, ground, anim);
    PlaceBody(argv[3], 28, false, ground, anim);

    for (int i = 0; i < frames; ++i) World::Get().Step(1.f / 60.f, i + 1 == frames);
    if (!SaveScreenshot(*renderer, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
