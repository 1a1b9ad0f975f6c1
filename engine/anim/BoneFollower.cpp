// Bone followers and their frame hook.
#include "engine/anim/BoneFollower.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Keeps objects attached to skeleton bones. Awake adds each follower to this shared list, and one
// hook in the AfterAnimations phase calls UpdatePose on the active ones, which copies the bone's
// position and, if wanted, its rotation to the object.
std::vector<Ref<BoneFollower>>& Followers() {
    static std::vector<Ref<BoneFollower>> live;
    return live;
}
}  // namespace

void BoneFollower::EnsureFrameHook() {
    static const char* kName = "anim.bone_followers";
    if (FrameHooks::Has(kName)) return;
    FrameHooks::Add(FramePhase::AfterAnimations, 0, [] {
        auto& list = Followers();
        std::erase_if(list, [](const Ref<BoneFollower>& f) { return !f; });
        // Iterates a copy so that a follower added meanwhile cannot invalidate the loop.
        auto snapshot = list;
        for (auto& f : snapshot)
            if (BoneFollower* b = f.get(); b && b->isActiveAndEnabled()) b->UpdatePose();
    }, kName);
}

void BoneFollower::Serialize(Archive& ar) {
    ar("skeletonRenderer", skeletonRenderer);
    ar("boneName", boneName);
    ar("followRotation", followRotation);
}

void BoneFollower::Awake() {
    EnsureFrameHook();
    Followers().push_back(this);
}

bool BoneFollower::UpdatePose() {
    // The search starts at the parent, and a renderer once found is kept in the field, so later
    // calls skip it.
    if (!skeletonRenderer) {
        Transform* p = transform()->parent();
        if (p) skeletonRenderer = p->gameObject()->GetComponentInParent<SkeletonRenderer>(true);
    }
    SkeletonRenderer* sr = skeletonRenderer.get();
    if (!sr || !sr->skeleton()) return false;
    const anim::Bone* bone = sr->skeleton()->FindBone(boneName);
    if (!bone) return false;
    Transform* t = transform();
    // A direct child shares the bone's space, so local values suffice; flips must be applied by
    // hand.
    if (t->parent() == sr->transform()) {
        float x = sr->flipX ? -bone->worldX : bone->worldX;
        float y = sr->flipY ? -bone->worldY : bone->worldY;
        t->SetLocalPosition({x, y, t->localPosition().z});
        if (followRotation) {
            // The bone's x axis is (a, c): (0, 1) gives 90 degrees, and (1, 0) under flipX gives
            // 180.
            float ax = sr->flipX ? -bone->a : bone->a, ay = sr->flipY ? -bone->c : bone->c;
            t->SetLocalEulerAngles({0, 0, std::atan2(ay, ax) * Mathf::Rad2Deg});
        }
        return true;
    }
    Vector3 pos;
    float rot = 0;
    sr->BoneWorldPose(boneName, pos, rot);
    // Keeps the object's own z, so following does not change its depth.
    t->SetPosition({pos.x, pos.y, t->position().z});
    if (followRotation) t->SetEulerAngles({0, 0, rot});
    return true;
}

KORVANE_COMPONENT_AS(BoneFollower, "BoneFollower");

}  // namespace eng
