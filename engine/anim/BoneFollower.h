// Keeps its object on a bone of a skeleton after the frame's pose (phase AfterAnimations):
// position, and rotation when asked. Strike markers and attach points use it. A follower that
// is a direct child of the skeleton's object sets local values, so a mirrored parent mirrors it.
#pragma once
#include <string>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class BoneFollower : public Behaviour {
public:
    // Serialised fields.
    Ref<SkeletonRenderer> skeletonRenderer;  // unset: the nearest one in the parents
    std::string boneName;
    bool followRotation = true;

    void Serialize(Archive& ar) override;
    void Awake() override;
    // Moves the object onto the bone now; false when the skeleton or bone is missing.
    bool UpdatePose();

    static void EnsureFrameHook();
};

}  // namespace eng
