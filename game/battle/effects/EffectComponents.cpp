// Small effect-template components.
#include "battle/effects/EffectComponents.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "foundation/framework/Extensions.h"

using namespace eng;

// Small components that let an effect run on its own once its template is instantiated. The timed
// and skeleton-dressing ones do their work once in Start, the movers advance in Update, and
// SpineAutoDestroy waits for its skeleton's completion event. SpineFollow stays idle until Init or
// AttachAlong is called; Init only finds the fighter's skeleton and leaves the walk down the bone
// path to AttachAlong.
void AutoDestroyFX::Start() { Destroy(gameObject(), lifeTime); }
void AutoDestroyFX::Serialize(Archive& ar) { ar("lifeTime", lifeTime); }

void AutoMoveFX::Update() { transform()->Translate(moveDirection * (speed * Time::deltaTime())); }
void AutoMoveFX::Serialize(Archive& ar) {
    ar("moveDirection", moveDirection);
    ar("speed", speed);
}

void AutoRotate::Update() {
    transform()->Rotate({0, 0, Speed * static_cast<float>(Direction) * Time::unscaledDeltaTime()});
}
void AutoRotate::Serialize(Archive& ar) {
    ar("Speed", Speed);
    ar("Direction", Direction);
}

void SpineAttachmentSetup::Start() { TSSpineAnimator::SetupAttachments(gameObject(), AttachmentConfigs); }
void SpineAttachmentSetup::Serialize(Archive& ar) { ar("AttachmentConfigs", AttachmentConfigs); }

void SpineAutoDestroy::Start() {
    mAnim = GetComponent<SkeletonAnimation>();
    if (SkeletonAnimation* a = mAnim.get()) {
        // The callback holds a Ref instead of a raw pointer, so an object already gone by the time
        // the animation completes is seen as null.
        Ref<GameObject> self = gameObject();
        a->onComplete.Add([self](const anim::TrackEntry&) { Destroy(self.get()); }, this);
    }
}

void SpineAutoDestroy::OnDestroy() {
    if (SkeletonAnimation* a = mAnim.get()) a->onComplete.RemoveOwner(this);
}

void SpineFollow::Init(BaseCharacter* fighter) {
    mBaseCharacter = fighter;
    auto* spine = fighter ? dynamic_cast<TSSpineAnimator*>(fighter->Animator()) : nullptr;
    // A null fighter, or one whose animator is not a TSSpineAnimator, passes null on, which clears
    // mSkeletonAnimation and leaves the effect unattached.
    AttachAlong(spine ? spine->SkeletionAni() : nullptr);
}

void SpineFollow::AttachAlong(SkeletonAnimation* skeleton) {
    mSkeletonAnimation = skeleton;
    if (!skeleton) return;
    Transform* at = skeleton->transform();
    // Every name is searched below the previous match, so the list must run from the outer bone to
    // the inner one. An empty list attaches the effect to the skeleton object itself.
    for (const std::string& name : FollowBoneName) {
        at = TranformExtensions::FindDeepChild(at, name);
        if (!at) return;  // a broken path leaves the effect where it was placed
    }
    transform()->SetParent(at, false);
    transform()->SetLocalPosition({0, 0, 0});
}

void SpineFollow::Serialize(Archive& ar) { ar("FollowBoneName", FollowBoneName); }

KORVANE_COMPONENT(AutoDestroyFX);
KORVANE_COMPONENT(AutoMoveFX);
KORVANE_COMPONENT(AutoRotate);
KORVANE_COMPONENT(SpineAttachmentSetup);
KORVANE_COMPONENT(SpineAutoDestroy);
KORVANE_COMPONENT(SpineFollow);
