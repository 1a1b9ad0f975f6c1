// Plays a fixed list of animations in turn on a skeleton, once, from its first frame. A step
// waits its duration, or the animation's own length when it does not loop; a looping step
// without duration moves on in the same frame. The last animation set keeps playing.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Archive;
}

struct AutoAnimInfo {
    std::string name;  // empty: keep the current animation
    bool loop = false;
    float duration = 0;
    void Serialize(eng::Archive& ar);
};

class TSSpineAutoAnim : public eng::Behaviour {
public:
    std::vector<AutoAnimInfo> AnimFlowData;
    eng::Ref<eng::SkeletonAnimation> mAnimationPlayer;

    void Serialize(eng::Archive& ar) override;
    void Awake() override;
    void Start() override;
    void SetAnimationPlayer(eng::SkeletonAnimation* obj) { mAnimationPlayer = obj; }

private:
    eng::Routine PlayList();
};
