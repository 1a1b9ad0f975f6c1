// The computer fighter's variants of the character states: the same steps, but the next-state
// decisions belong to the computer opponent (AIControl) instead of the input snapshot.
#pragma once
#include "battle/ai/NpcStateSeams.h"
#include "battle/states/HitStates.h"
#include "battle/states/IdleMoveStates.h"
#include "battle/states/KiStates.h"
#include "battle/states/MeleeStates.h"
#include "battle/states/UltimateSkillState.h"

// Pairs each character state with a variant for the computer fighter. Most variants also inherit
// NpcBrain, which finds the AI through the same parent pointer that the character state receives,
// and override just the steps where a decision falls. Timing, movement and effects otherwise come
// from the character state, so a change there reaches both kinds of fighter.
class AIControl;
class NpcControl;

// The fighter's opponent (its aiControl, read at each use); null for a fighter without one:
// the state then makes no decision, or goes back to idle where it must end.
class NpcBrain {
public:
    explicit NpcBrain(BaseCharacter* parent);
    AIControl* Ai() const;

private:
    // Not owned; the same fighter as the state's _parent, seen as an NpcControl, or null if it is
    // not one.
    NpcControl* npc_;
};

// NpcBrain is a protected base, so Ai() serves the state itself and is not offered to code that
// holds the state.
class NPCIdleState : public CharacterIdleState, protected NpcBrain {
public:
    explicit NPCIdleState(BaseCharacter* parent) : CharacterIdleState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
};

// Overrides ExcuseState too, since its walk follows moveDirection and adds random jumps.
class NPCMoveState : public CharacterMoveState, public NpcMoveSeam, protected NpcBrain {
public:
    explicit NPCMoveState(BaseCharacter* parent) : CharacterMoveState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
    void ExcuseState() override;
};

class NPCAtkComboState : public CharacterAtkComboState, protected NpcBrain {
public:
    NPCAtkComboState(BaseCharacter* parent, int comboIndex)
        : CharacterAtkComboState(parent, comboIndex), NpcBrain(parent) {}
    void CheckNextState() override;
};

// Has no brain: the inherited check still reads blockHold, so this guard drops to idle as soon as
// the fighter's input does not hold it.
class NPCBlockState : public CharacterBlockState {
public:
    using CharacterBlockState::CharacterBlockState;
};

class NPCChargeEnergyState : public CharacterChargeEnergyState, protected NpcBrain {
public:
    explicit NPCChargeEnergyState(BaseCharacter* parent) : CharacterChargeEnergyState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
};

// Adds nothing but a type of its own; the dash runs and ends by the base's rules, as the teleport
// below does by its own.
class NPCDashState : public CharacterDashState {
public:
    using CharacterDashState::CharacterDashState;
};

class NPCTeleportState : public CharacterTeleportState {
public:
    using CharacterTeleportState::CharacterTeleportState;
};

class NPCCounterState : public CharacterCounterState, protected NpcBrain {
public:
    explicit NPCCounterState(BaseCharacter* parent) : CharacterCounterState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
};

// CharacterNormalSkillState declares no ResetSkill; this variant adds it so that several throws
// can follow each other within one stay in the state.
class NPCNormalSkillState : public CharacterNormalSkillState, public NpcNormalSkillSeam, protected NpcBrain {
public:
    explicit NPCNormalSkillState(BaseCharacter* parent) : CharacterNormalSkillState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
    void ResetSkill() override;
};

class NPCSuperSkillState : public CharacterSuperSkillState, protected NpcBrain {
public:
    explicit NPCSuperSkillState(BaseCharacter* parent) : CharacterSuperSkillState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
    // Overridden because the end of the skill object arrives as a reload message, and the AI's
    // task has to end with it.
    void ReloadState(ReloadStateParam* reloadData) override;
};

// Keeps the inherited rules for ending and merely reports to the AI on the way out.
class NPCUltimateSkillState : public CharacterUltimateSkillState, protected NpcBrain {
public:
    explicit NPCUltimateSkillState(BaseCharacter* parent)
        : CharacterUltimateSkillState(parent), NpcBrain(parent) {}
    void ExitState() override;
};

// Like the hard hit below, it leaves the length of the stun to the base and decides just what
// follows it.
class NPCHitNormalState : public CharacterHitNormalState, protected NpcBrain {
public:
    explicit NPCHitNormalState(BaseCharacter* parent) : CharacterHitNormalState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
};

class NPCHitHardState : public CharacterHitHardState, protected NpcBrain {
public:
    explicit NPCHitHardState(BaseCharacter* parent) : CharacterHitHardState(parent), NpcBrain(parent) {}
    void CheckNextState() override;
};
