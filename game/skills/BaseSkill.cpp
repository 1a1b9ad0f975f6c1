// The skill contract's base start and end-of-skill message.
#include "skills/BaseSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

// Holds the start state that skill objects share and reports a skill's end to its owner. Enabling
// resets the started flag, and StartSkill sets it again once owner and mask are filled in.
void BaseSkill::OnEnable() { isStarted_ = false; }

void BaseSkill::StartSkill(BaseCharacter* newOwner) {
    owner = newOwner;
    // The layer is taken modulo 32 as the mask has 32 bits.
    targetMask = eng::LayerMask::Bit(gameObject()->layer() % 32) | (newOwner ? newOwner->opMask : 0u);
    isStarted_ = true;
    // Outside an ultimate skillId keeps its earlier value.
    if (newOwner && newOwner->stateID() == StateID::UltimateSkillStateID && newOwner->ultimateSkillState)
        skillId = newOwner->ultimateSkillState->SkillId;
}

void BaseSkill::ForceOwner(BaseCharacter* newOwner) { owner = newOwner; }

bool BaseSkill::OwnerInUltimate() const {
    BaseCharacter* o = owner.get();
    return o && o->stateID() == StateID::UltimateSkillStateID && o->currentState;
}

void BaseSkill::SendEndSkill(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
    // This guard also proves owner and currentState non-null for the call below; the message
    // itself lives only for that call.
    if (!OwnerInUltimate()) return;
    SuperSkillReloadParam msg(skillId, isEndSkill, isHitSuperSkill, isLosehitFight);
    owner.get()->currentState->ReloadState(&msg);
}
