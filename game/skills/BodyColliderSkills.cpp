// Caster body collider switches of the skill contract.
#include "skills/BodyColliderSkills.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "skills/SkillCommon.h"

// Switches the caster's body collider off and back on, either until an animation completes or
// after a timed wait. The animation variant only marks itself finished in the callback, and its
// next Update destroys the object.
void ManagerTurnOnOffCollider::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    skills::CasterColliderOff(o);
    hook_.Set(o ? o->Animator() : nullptr, [this](const std::string&) { OnAnimComplete(); });
}

void ManagerTurnOnOffCollider::OnAnimComplete() {
    // The callback can still arrive once this object is destroyed, and then it must touch nothing.
    if (IsDestroyed()) return;
    if (!isOff) skills::CasterColliderOn(owner.get());
    isDestroy = true;
}

void ManagerTurnOnOffCollider::Update() {
    if (isDestroy) eng::Destroy(gameObject());
}

// Unsubscribes here, as the callback captures a raw this.
void ManagerTurnOnOffCollider::OnDestroy() {
    hook_.Clear();
}

void ManagerTurnOnOffCollider::Serialize(eng::Archive& ar) {
    ar("isOff", isOff);
}

void AutoDisableBodyCollider::Start() {
    StartCoroutine(Run(owner, timeToEnableBodyCollider));
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait, and
// the caster is looked up again through the Ref afterwards.
eng::Routine AutoDisableBodyCollider::Run(eng::Ref<BaseCharacter> who, float wait) {
    skills::CasterColliderOff(who.get());
    co_await eng::WaitForSeconds(wait);
    skills::CasterColliderOn(who.get());
}

void AutoDisableBodyCollider::Serialize(eng::Archive& ar) {
    ar("timeToEnableBodyCollider", timeToEnableBodyCollider);
}

KORVANE_COMPONENT(ManagerTurnOnOffCollider);
KORVANE_COMPONENT(AutoDisableBodyCollider);
