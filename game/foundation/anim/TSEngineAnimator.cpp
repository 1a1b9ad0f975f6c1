// Engine-animator wrapper.
#include "foundation/anim/TSEngineAnimator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"

// Forwards the base interface to the Animator that Awake finds on the same object. Speed and
// status live in that component, not in the base's stored fields. Without an Animator the getters
// answer 0 or false, and the setters and Play do nothing.
void TSEngineAnimator::Awake() { mAnimator = GetComponent<eng::Animator>(); }

float TSEngineAnimator::normalizedTime() {
    eng::Animator* a = mAnimator.get();
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.f;
}
bool TSEngineAnimator::status() {
    eng::Animator* a = mAnimator.get();
    return a && a->enabled();
}
void TSEngineAnimator::SetStatus(bool value) {
    if (eng::Animator* a = mAnimator.get()) a->SetEnabled(value);
}
float TSEngineAnimator::playSpeed() {
    eng::Animator* a = mAnimator.get();
    return a ? a->speed : 0.f;
}
void TSEngineAnimator::SetPlaySpeed(float value) {
    if (eng::Animator* a = mAnimator.get()) a->speed = value;
}
void TSEngineAnimator::Play(const std::string& animationName, bool loop, bool force) {
    // Names and ids share one path: an id passed directly must be the StringHash of the name.
    Play(static_cast<int>(eng::StringHash(animationName)), loop, force);
}
void TSEngineAnimator::Play(int animationId, bool /*loop*/, bool /*force*/) {
    if (eng::Animator* a = mAnimator.get()) a->Play(static_cast<int32_t>(animationId));
}

KORVANE_COMPONENT(TSEngineAnimator);
