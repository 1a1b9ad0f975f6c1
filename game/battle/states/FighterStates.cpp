// The player's and the computer's state sets, in the order the fighter's slots list them.
#include "battle/states/FighterStates.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/states/NpcStates.h"
#include "battle/states/OutsideStates.h"

namespace fighter_state {

// Fills a fighter's state slots with newly made states, one set for the player's fighter and one
// for the computer's, and registers both functions as BaseCharacter's static factories. Every
// state except the null state is given the fighter's pointer, through which it later reads input,
// moves and changes state. Both sets fill the same slots and share the null, dead, win and assist
// jump classes.
void InstallPlayerStates(BaseCharacter& f) {
    f.nullState = f.MakeState<NullState>();
    f.idleState = f.MakeState<CharacterIdleState>(&f);
    f.moveState = f.MakeState<CharacterMoveState>(&f);
    // Clears the whole array first, so any entry beyond the four made below reads as null and does
    // not keep an old pointer.
    f.atkComboState.fill(nullptr);
    for (int i = 0; i < 4; ++i) f.atkComboState[i] = f.MakeState<CharacterAtkComboState>(&f, i);
    f.teleportState = f.MakeState<CharacterTeleportState>(&f);
    f.dashState = f.MakeState<CharacterDashState>(&f);
    f.blockState = f.MakeState<CharacterBlockState>(&f);
    f.counterState = f.MakeState<CharacterCounterState>(&f);
    f.chargeEnergyState = f.MakeState<CharacterChargeEnergyState>(&f);
    f.normalSkillState = f.MakeState<CharacterNormalSkillState>(&f);
    f.ultimateSkillState = f.MakeState<CharacterUltimateSkillState>(&f);
    f.superSkillState = f.MakeState<CharacterSuperSkillState>(&f);
    f.hitNormalState = f.MakeState<CharacterHitNormalState>(&f);
    f.hitHardState = f.MakeState<CharacterHitHardState>(&f);
    f.deadState = f.MakeState<CharacterDeadState>(&f);
    f.winState = f.MakeState<CharacterWinState>(&f);
    f.jumpOutState = f.MakeState<CharacterAssistJumpOutState>(&f);
    f.jumpInState = f.MakeState<CharacterAssistJumpInState>(&f);
}

// Must fill every slot the player's set fills, because code that changes state through a slot,
// such as idleState, does not ask which kind of fighter it has.
void InstallNpcStates(BaseCharacter& f) {
    f.nullState = f.MakeState<NullState>();
    f.idleState = f.MakeState<NPCIdleState>(&f);
    f.moveState = f.MakeState<NPCMoveState>(&f);
    f.atkComboState.fill(nullptr);
    for (int i = 0; i < 4; ++i) f.atkComboState[i] = f.MakeState<NPCAtkComboState>(&f, i);
    f.teleportState = f.MakeState<NPCTeleportState>(&f);
    f.dashState = f.MakeState<NPCDashState>(&f);
    f.blockState = f.MakeState<NPCBlockState>(&f);
    f.counterState = f.MakeState<NPCCounterState>(&f);
    f.chargeEnergyState = f.MakeState<NPCChargeEnergyState>(&f);
    f.normalSkillState = f.MakeState<NPCNormalSkillState>(&f);
    f.ultimateSkillState = f.MakeState<NPCUltimateSkillState>(&f);
    f.superSkillState = f.MakeState<NPCSuperSkillState>(&f);
    f.hitNormalState = f.MakeState<NPCHitNormalState>(&f);
    f.hitHardState = f.MakeState<NPCHitHardState>(&f);
    f.deadState = f.MakeState<CharacterDeadState>(&f);
    f.winState = f.MakeState<CharacterWinState>(&f);
    f.jumpOutState = f.MakeState<CharacterAssistJumpOutState>(&f);
    f.jumpInState = f.MakeState<CharacterAssistJumpInState>(&f);
}

void InstallFactories() {
    BaseCharacter::sPlayerStates = InstallPlayerStates;
    BaseCharacter::sNpcStates = InstallNpcStates;
}

namespace {
// The comma expression calls InstallFactories for its effect and yields true as the constant's
// value, so the factories are set while namespace-scope objects are initialised, without an
// explicit call.
const bool kInstalled = (InstallFactories(), true);
}  // namespace

}  // namespace fighter_state
