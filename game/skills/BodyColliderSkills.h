// The two small skills that only switch the caster's body collider: ManagerTurnOnOffCollider
// keeps the caster unhittable until its next animation completes; AutoDisableBodyCollider
// switches it off for a set time from the object's first run. Neither revives a KO'd caster.
#pragma once
#include "engine/core/Object.h"
#include "skills/AnimHook.h"
#include "skills/BaseSkill.h"

class ManagerTurnOnOffCollider : public BaseSkill {
public:
    bool isOff = false;  // content: the collider stays off at the end
    bool isDestroy = false;

    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnAnimComplete();
    skills::AnimCompleteHook hook_;
};

class AutoDisableBodyCollider : public BaseSkill {
public:
    float timeToEnableBodyCollider = 0;  // content, seconds

    void Start() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine Run(eng::Ref<BaseCharacter> who, float wait);
};
