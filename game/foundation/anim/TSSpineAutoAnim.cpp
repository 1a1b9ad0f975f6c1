// The play-list routine.
#include "foundation/anim/TSSpineAutoAnim.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AutoAnimInfo::Serialize(eng::Archive& ar) {
    ar("name", name);
    ar("loop", loop);
    ar("duration", duration);
}

void TSSpineAutoAnim::Serialize(eng::Archive& ar) {
    ar("AnimFlowData", AnimFlowData);
    ar("mAnimationPlayer", mAnimationPlayer);
}

void TSSpineAutoAnim::Awake() {
    if (!mAnimationPlayer) mAnimationPlayer = GetComponent<eng::SkeletonAnimation>();
}

void TSSpineAutoAnim::Start() { StartCoroutine(PlayList()); }

eng::Routine TSSpineAutoAnim::PlayList() {
    for (size_t i = 0; i < AnimFlowData.size(); ++i) {
        AutoAnimInfo step = AnimFlowData[i];  // the list may change while we wait
        eng::SkeletonAnimation* player = mAnimationPlayer.get();
        if (!player || !player->state()) co_return;
        if (!step.name.empty()) player->state()->SetAnimation(0, step.name, step.loop);
        if (step.duration > 0) {
            co_await eng::WaitForSeconds(step.duration);
        } else if (!step.loop) {
            const eng::anim::AnimationData* anim =
                step.name.empty() ? nullptr : player->skeletonData()->FindAnimation(step.name);
            if (!anim) {
                // An untimed step without a known animation cannot be measured: move on.
                eng::log::Error("TSSpineAutoAnim on \"", name(), "\": step ", i, " has no animation to time");
                continue;
            }
            co_await eng::WaitForSeconds(anim->duration);
        }
        // A looping step without duration goes on at once, in the same frame.
    }
}

KORVANE_COMPONENT(TSSpineAutoAnim);
