// What the picture tools share: a software renderer, a camera framing the battle area, a stage
// from the map templates, and fighter bodies standing on its floor. Header-only: each tool is
// one executable.
#pragma once
#include <memory>
#include <string>

#include "battle/stage/MapInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

namespace stage_shot {

struct Scene {
    std::unique_ptr<eng::Renderer> renderer;
    float ground = 0;  // the stage's floor line
};

// Null renderer when the stage template is missing.
inline Scene Open(const std::string& stage) {
    using namespace eng;
    Scene s;
    GameObject* stageTpl = Resources::LoadTemplate("Map/" + stage);
    if (!stageTpl) return s;
    s.renderer = CreateSoftwareRenderer(1280, 720);
    InstallRenderPass(s.renderer.get());
    Camera::SetScreenSize(1280, 720);
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 45, -30});  // the battle camera at rest: feet 5/7 of 64 below
    GameObject* camObj = GameObject::Create("Main Camera", rig->transform());
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->orthographicSize = 64;
    GameObject* g = Instantiate(stageTpl, Vector3{0, 0, 0}, Quaternion{});
    if (auto* map = g->GetComponent<MapInfo>()) s.ground = map->ground;
    return s;
}

// A body template ("Bodies/<level>") at x on the floor, mirrored by its x scale when it faces
// left; `anim` (if set) replaces its first animation.
inline eng::GameObject* PlaceBody(const std::string& body, float x, bool facingRight, float groundY,
                                  const std::string& anim) {
    using namespace eng;
    GameObject* tpl = Resources::LoadTemplate("Bodies/" + body);
    if (!tpl) return nullptr;
    GameObject* holder = GameObject::Create("Fighter_" + body);
    holder->transform()->SetPosition({x, groundY, 0});
    holder->transform()->SetLocalScale({facingRight ? 20.f : -20.f, 20, 1});
    GameObject* g = Instantiate(tpl, holder->transform());
    if (auto* a = g->GetComponent<SkeletonAnimation>(); a && !anim.empty()) a->animationName = anim;
    return g;
}

}  // namespace stage_shot
