// The skill contract's base start and end-of-skill message.
#include "skills/BaseSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

void BaseSkill::OnEnable() { isStarted_ = false; }

void BaseSkill::StartSkill(BaseCharacter* newOwner) {
    owner = newOwner;
    targetMask = eng::LayerMask::Bit(gameObject()->layer() % 32) | (newOwner ? newOwner->opMask : 0u);
    isStarted_ = true;
    if (newOwner && newOwner->stateID() == StateID::UltimateSkillStateID && newOwner->ultimateSkillState)
        skillId = newOwner->ultimateSkillState->SkillId;
}

void BaseSkill::ForceOwner(BaseCharacter* newOwner) { owner = newOwner; }

void BaseSkill::SendEndSkill(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
    BaseCharacter* o = owner.get();
    if (!o || o->stateID() != StateID::UltimateSkillStateID || !o->currentState) return;
    SuperSkillReloadParam msg(skillId, isEndSkill, isHitSuperSkill, isLosehitFight);
    o->currentState->ReloadState(&msg);
}
