// The skeleton-animation component: a SkeletonRenderer that plays animations. Each frame, in
// the AfterUpdate phase, live instances advance by scaled time * timeScale, raise onEvent /
// onComplete, and pose their skeleton (world transforms ready for bone followers).
#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Event.h"

namespace eng {

class SkeletonAnimation : public SkeletonRenderer {
public:
    // Serialised fields.
    std::string animationName;  // started on track 0 when the skeleton is built
    bool loop = false;
    float timeScale = 1;

    void Serialize(Archive& ar) override;
    void Awake() override;

    // Null until a skeleton is built.
    anim::AnimationState* state();
    // Current animation name on track 0, empty when none.
    std::string currentAnimationName();

    // Raised during the frame's animation step, in time order.
    Event<const anim::TrackEntry&, const anim::EventData&> onEvent;
    Event<const anim::TrackEntry&> onComplete;

    // Advances by dt (already scaled by game time) and poses; the frame hook calls it.
    void Step(float dt);
    // Poses from the tracks without advancing.
    void Pose();

    // Installs the frame hook (done by the first Awake; tests may call it).
    static void EnsureFrameHook();

protected:
    void OnSkeletonBuilt() override;

private:
    std::unique_ptr<anim::AnimationState> state_;
};

}  // namespace eng
