// Skeleton display component and its live list.
#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonDraw.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Ties a skeleton asset to a scene object: loads the shared data, builds a posed Skeleton from it
// and draws that through the object's transform. Awake enters the component in a process-wide list
// and builds the skeleton; Live hands the list out and OnDestroy takes the component off it.
// Building happens in Initialize, which skeleton() calls again when the asset path has changed,
// while the const methods use whatever was built last.
std::vector<Ref<SkeletonRenderer>>& Registry() {
    static std::vector<Ref<SkeletonRenderer>> live;
    return live;
}
}  // namespace

void SkeletonRenderer::Serialize(Archive& ar) {
    ar("skeletonDataAsset", skeletonDataAsset);
    ar("initialSkinName", initialSkinName);
    ar("sortingLayerName", sortingLayerName);
    ar("sortingOrder", sortingOrder);
    ar("color", color);
    ar("flipX", flipX);
    ar("flipY", flipY);
    ar("additive", additive);
}

void SkeletonRenderer::Awake() {
    Registry().push_back(this);
    Initialize();
}

void SkeletonRenderer::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<SkeletonRenderer>& r) { return !r || r.get() == this; });
}

std::vector<SkeletonRenderer*> SkeletonRenderer::Live() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<SkeletonRenderer>& r) { return !r; });
    std::vector<SkeletonRenderer*> out;
    out.reserve(reg.size());
    for (auto& r : reg) out.push_back(r.get());
    return out;
}

bool SkeletonRenderer::Initialize() {
    // Returns at once when nothing changed. After a failure skeleton_ is null, so each call asks
    // the loader again, which answers from its cache.
    if (skeleton_ && builtFrom_ == skeletonDataAsset) return true;
    skeleton_.reset();
    builtFrom_ = skeletonDataAsset;
    if (skeletonDataAsset.empty()) return false;
    auto data = anim::LoadSkeletonData(skeletonDataAsset);
    if (!data) return false;
    skeleton_ = std::make_unique<anim::Skeleton>(data);
    // An unknown skin is logged but does not stop the build, which still returns true.
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        log::Error("skeleton \"", skeletonDataAsset, "\": no skin \"", initialSkinName, "\"");
    skeleton_->SetSlotsToSetupPose();
    skeleton_->UpdateWorldTransform();
    // Called last, so an override finds the setup pose and the world transforms in place.
    OnSkeletonBuilt();
    return true;
}

anim::Skeleton* SkeletonRenderer::skeleton() {
    if (!skeleton_ || builtFrom_ != skeletonDataAsset) Initialize();
    return skeleton_.get();
}

std::shared_ptr<const anim::SkeletonData> SkeletonRenderer::skeletonData() {
    anim::Skeleton* s = skeleton();
    return s ? s->dataPtr() : nullptr;
}

Vector3 SkeletonRenderer::SkeletonToWorld(Vector2 p) const {
    Vector3 local{flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0};
    return transform()->TransformPoint(local);
}

bool SkeletonRenderer::BoneWorldPose(const std::string& name, Vector3& position, float& rotationZ) const {
    if (!skeleton_) return false;
    const anim::Bone* bone = skeleton_->FindBone(name);
    if (!bone) return false;
    Vector2 origin{bone->worldX, bone->worldY};
    position = SkeletonToWorld(origin);
    // Maps a second point and subtracts, so the offset cancels while flips and the object's
    // rotation remain. With (a, c) = (1, 0), flipX and an unrotated, unscaled object, along is
    // (-1, 0) and the angle 180.
    Vector3 along = SkeletonToWorld(origin + Vector2{bone->a, bone->c}) - position;
    rotationZ = std::atan2(along.y, along.x) * Mathf::Rad2Deg;
    return true;
}

void SkeletonRenderer::Draw(Renderer& renderer, const CameraView& camera) const {
    if (!skeleton_ || !isActiveAndEnabled()) return;
    anim::DrawSkeleton(renderer, *skeleton_,
                       [&](Vector2 p) { return camera.WorldToPixel(SkeletonToWorld(p)); }, color,
                       additive ? BlendMode::Additive : BlendMode::Normal);
}

KORVANE_COMPONENT_AS(SkeletonRenderer, "SkeletonRenderer");

}  // namespace eng
