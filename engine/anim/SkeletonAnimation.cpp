// Skeleton playback component and its frame hook.
#include "engine/anim/SkeletonAnimation.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace eng {

void SkeletonAnimation::EnsureFrameHook() {
    static const char* kName = "anim.skeletons";
    if (FrameHooks::Has(kName)) return;
    FrameHooks::Add(FramePhase::AfterUpdate, 0, [] {
        float dt = Time::deltaTime();
        for (SkeletonRenderer* r : SkeletonRenderer::Live()) {
            auto* a = dynamic_cast<SkeletonAnimation*>(r);
            Ref<SkeletonAnimation> keep = a;  // a listener may destroy it
            if (a && a->isActiveAndEnabled() && !a->IsDestroyed()) a->Step(dt);
        }
    }, kName);
}

void SkeletonAnimation::Serialize(Archive& ar) {
    SkeletonRenderer::Serialize(ar);
    ar("animationName", animationName);
    ar("loop", loop);
    ar("timeScale", timeScale);
}

void SkeletonAnimation::Awake() {
    EnsureFrameHook();
    SkeletonRenderer::Awake();
}

void SkeletonAnimation::OnSkeletonBuilt() {
    state_ = std::make_unique<anim::AnimationState>(skeleton_->dataPtr());
    state_->AddEventListener([this](const anim::TrackEntry& e, const anim::EventData& ev) { onEvent.Invoke(e, ev); });
    state_->AddCompleteListener([this](const anim::TrackEntry& e) { onComplete.Invoke(e); });
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    Pose();
}

anim::AnimationState* SkeletonAnimation::state() {
    skeleton();  // builds on first use
    return state_.get();
}

std::string SkeletonAnimation::currentAnimationName() {
    anim::AnimationState* s = state();
    anim::TrackEntry* e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->name() : std::string();
}

void SkeletonAnimation::Step(float dt) {
    if (!state()) return;
    state_->Update(dt * timeScale);
    if (IsDestroyed() || !skeleton_) return;
    Pose();
}

void SkeletonAnimation::Pose() {
    if (!skeleton_ || !state_) return;
    // Bones and colours start from the setup pose so an animation that does not key a bone
    // leaves it at rest; attachments stay as set (the body's dressing survives).
    skeleton_->SetBonesToSetupPose();
    skeleton_->SetSlotColorsToSetup();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

KORVANE_COMPONENT_AS(SkeletonAnimation, "SkeletonAnimation");

}  // namespace eng
