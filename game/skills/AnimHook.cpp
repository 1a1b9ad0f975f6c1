// Animator completion subscriptions of skill objects.
#include "skills/AnimHook.h"

#include "foundation/anim/TSBaseAnimator.h"

namespace skills {

// Ties one completion callback to one animator. Set clears first, so the stored token belongs to
// the stored animator, and Clear may run repeatedly or after the animator is gone.
void AnimCompleteHook::Set(TSBaseAnimator* animator, std::function<void(const std::string&)> onComplete) {
    Clear();
    if (!animator) return;
    animator_ = animator;
    token_ = animator->onAnimCompleteCallback.Add(std::move(onComplete));
}

void AnimCompleteHook::Clear() {
    if (TSBaseAnimator* a = animator_.get()) a->onAnimCompleteCallback.Remove(token_);
    animator_.reset();
    token_ = 0;
}

bool AnimCompleteHook::active() const {
    return static_cast<bool>(animator_);
}

}  // namespace skills
